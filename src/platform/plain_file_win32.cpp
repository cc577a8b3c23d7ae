#include <windows.h>

#include <atomic>
#include <string>

#include "platform/plain_file.h"
#include "platform/temporary_file_name.h"

namespace {

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (valid()) ::CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

FileHandle OpenExisting(const std::filesystem::path& file, DWORD access) {
  return FileHandle(
      ::CreateFileW(file.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool IsPlainFile(HANDLE handle) { return ::GetFileType(handle) == FILE_TYPE_DISK; }

std::optional<std::string> ReadAll(HANDLE handle) {
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
    if (got == 0) return content;
    content.append(buffer, got);
  }
}

bool WriteAll(HANDLE handle, std::string_view content) {
  while (!content.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 24));
    DWORD written = 0;
    if (!::WriteFile(handle, content.data(), chunk, &written, nullptr) || written == 0) return false;
    content.remove_prefix(written);
  }
  return true;
}

bool MoveTo(HANDLE handle, std::uint64_t at) {
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(at);
  return ::SetFilePointerEx(handle, position, nullptr, FILE_BEGIN) != 0;
}

bool Replace(HANDLE handle, std::string_view content) {
  return MoveTo(handle, 0) && WriteAll(handle, content) && ::SetEndOfFile(handle) && ::FlushFileBuffers(handle);
}

// For a folder where no new file can be made: the file is overwritten where it stands, as
// the platform's own profile writes do. The room for the new content is taken first, so a
// full disk fails before a byte changes, and a write that still fails puts the old bytes back.
bool WriteInPlace(const std::filesystem::path& file, std::string_view content) {
  FileHandle handle = OpenExisting(file, GENERIC_READ | GENERIC_WRITE);
  if (!handle.valid() || !IsPlainFile(handle.get())) return false;
  const auto old = ReadAll(handle.get());
  if (!old) return false;
  if (content.size() > old->size() && !(MoveTo(handle.get(), content.size()) && ::SetEndOfFile(handle.get())))
    return false;
  if (Replace(handle.get(), content)) return true;
  Replace(handle.get(), *old);
  return false;
}

DWORD Attributes(const std::filesystem::path& file) { return ::GetFileAttributesW(file.c_str()); }

std::string Utf8Name(const std::filesystem::path& file) {
  const std::u8string name = file.filename().u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace

std::filesystem::path FileBehindLinks(const std::filesystem::path& file) {
  std::filesystem::path current = file;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code failed;
    if (!std::filesystem::is_symlink(current, failed) || failed) return current;
    const std::filesystem::path target = std::filesystem::read_symlink(current, failed);
    if (failed) return current;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current;
}

bool IsReadOnlyFile(const std::filesystem::path& file) {
  const DWORD attributes = Attributes(file);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::optional<std::string> ReadWritableFile(const std::filesystem::path& file) {
  if (IsReadOnlyFile(file)) return std::nullopt;
  FileHandle handle = OpenExisting(file, GENERIC_READ | GENERIC_WRITE);
  if (!handle.valid() || !IsPlainFile(handle.get())) return std::nullopt;
  return ReadAll(handle.get());
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  FileHandle handle = OpenExisting(file, GENERIC_READ);
  if (!handle.valid() || !IsPlainFile(handle.get())) return std::nullopt;
  return ReadAll(handle.get());
}

bool WriteFileAtomically(const std::filesystem::path& link, std::string_view content) {
  const std::filesystem::path file = FileBehindLinks(link);
  const DWORD attributes = Attributes(file);
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) return false;
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path temporary = TemporaryFileName(file, ::GetCurrentProcessId(), counter++);
  bool written = false;
  {
    // Opened without sharing until it is closed, so that a clean-up of leftovers by another
    // copy of the program cannot take a file being written.
    FileHandle handle(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    exists ? (attributes & ~FILE_ATTRIBUTE_READONLY) : FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) return exists && WriteInPlace(file, content);
    written = WriteAll(handle.get(), content) && ::FlushFileBuffers(handle.get());
  }
  if (written && ::MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  ::DeleteFileW(temporary.c_str());
  return false;
}

void RemoveLeftoverTemporaryFiles(const std::filesystem::path& link) {
  const std::filesystem::path file = FileBehindLinks(link);
  const std::string name = Utf8Name(file);
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code failed;
  for (std::filesystem::directory_iterator entry(folder, failed), end; !failed && entry != end;
       entry.increment(failed)) {
    const std::filesystem::path leftover = entry->path();
    const auto owner = TemporaryFileOwner(Utf8Name(leftover), name);
    // This process's own are being written right now.
    if (!owner || *owner == ::GetCurrentProcessId()) continue;
    const DWORD attributes = Attributes(leftover);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    // A file another copy still writes is open without sharing: deleting it fails.
    ::DeleteFileW(leftover.c_str());
  }
}

bool DeleteFileIfWritable(const std::filesystem::path& link) {
  const std::filesystem::path file = FileBehindLinks(link);
  const DWORD attributes = Attributes(file);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
    return false;
  return ::DeleteFileW(file.c_str()) != 0;
}
