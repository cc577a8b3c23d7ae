#pragma once
// Plain files as the program uses them. A file whose permission bits allow no writing
// counts as read-only, as the platform's read-only attribute does, also for a user (root)
// whom the system would let write.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// Why an operation on a file failed, in the terms the user is told.
enum class FileFault {
  None,
  Missing,   // no such file, or no such folder
  Held,      // another program holds the file open without sharing it (Windows)
  ReadOnly,  // the file, or its folder, may not be written
  NotAFile,  // a folder or something else that is not a plain file stands in its place
  NoRoom,    // the disk, or the user's share of it, is full
  TooLarge,  // the content is more than the program's memory can hold
  Other,
};

// What a write or a deletion came to: true when it succeeded.
struct FileResult {
  FileFault fault = FileFault::None;
  explicit operator bool() const { return fault == FileFault::None; }
};

// Every operation below that meets a file another program holds tries again for a short
// while (a third of a second in all), since virus scanners and sync clients hold a file for
// a moment; then it fails with FileFault::Held.

bool IsReadOnlyFile(const std::filesystem::path& file);

// The whole content of a file that can be opened for reading and writing; nullopt when it
// is missing, read-only, held or not a file, with the reason in fault when one is given.
// Throws std::bad_alloc when memory cannot hold it.
std::optional<std::string> ReadWritableFile(const std::filesystem::path& file, FileFault* fault = nullptr);

// The whole content of a file that can be read; nullopt, with the reason, when it cannot.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, FileFault* fault = nullptr);

// The file that a symbolic link (or a chain of them) leads to; the path itself for any other.
std::filesystem::path FileBehindLinks(const std::filesystem::path& file);

// Replaces the file by one holding exactly the content: written beside it under the name
// "NAME.tmp-PID-N", flushed to the disk and renamed over it, so that the file is at every
// moment either the old or the new one. A symbolic link stays a link: the file behind it is
// replaced. Where no new file can be made beside it, an existing file is overwritten in
// place instead. Fails, leaving the old content, when the file is read-only or not a plain
// file, or neither way can write it.
FileResult WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

// Removes the temporary files that writes of this file left behind when their process was
// killed; never a file of another name, nor one a live write still holds.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& file);

// Fails for a missing or read-only file. For a symbolic link, the file behind it goes.
FileResult DeleteFileIfWritable(const std::filesystem::path& file);

// Gives the file another name in the same folder; fails when that name is taken.
FileResult RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace vt
