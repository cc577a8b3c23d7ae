#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "platform/plain_file.h"
#include "platform/temporary_file_name.h"

namespace vt {

namespace {

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (valid()) ::CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  FileHandle(FileHandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  FileHandle& operator=(FileHandle&&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

FileFault FaultOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return FileFault::Missing;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return FileFault::Held;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return FileFault::ReadOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileFault::NoRoom;
    case ERROR_DIRECTORY:
      return FileFault::NotAFile;
    default:
      return FileFault::Other;
  }
}

FileFault LastFault() { return FaultOf(::GetLastError()); }

// Replacing or deleting a file that another program keeps open without sharing its deletion
// fails as "access denied", like a read-only file; opening it for deletion tells them apart.
// (The read-only attribute is looked at before.) A file that opens for deletion now was let
// go since the attempt: it counts as held, so the attempt is made again.
FileFault FaultOfReplacing(const std::filesystem::path& file) {
  const DWORD error = ::GetLastError();
  if (error != ERROR_ACCESS_DENIED) return FaultOf(error);
  HANDLE probe = ::CreateFileW(file.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    ::CloseHandle(probe);
    return FileFault::Held;
  }
  return ::GetLastError() == ERROR_SHARING_VIOLATION ? FileFault::Held : FileFault::ReadOnly;
}

// Virus scanners, sync clients and spreadsheets hold a file for a moment: an attempt that
// finds the file held is made again after a growing pause, a third of a second in all.
template <class Attempt>
auto RetryWhileHeld(Attempt attempt) {
  DWORD pause = 10;
  for (;;) {
    auto outcome = attempt();
    if (outcome.second != FileFault::Held || pause > 160) return outcome;
    ::Sleep(pause);
    pause *= 2;
  }
}

std::pair<FileHandle, FileFault> OpenExisting(const std::filesystem::path& file, DWORD access) {
  return RetryWhileHeld([&] {
    FileHandle handle(
        ::CreateFileW(file.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const FileFault fault = handle.valid() ? FileFault::None : LastFault();
    return std::pair<FileHandle, FileFault>(std::move(handle), fault);
  });
}

FileResult Result(FileFault fault) { return FileResult{fault}; }

std::optional<std::string> NoContent(FileFault* fault, FileFault why) {
  if (fault) *fault = why;
  return std::nullopt;
}

bool IsPlainFile(HANDLE handle) { return ::GetFileType(handle) == FILE_TYPE_DISK; }

std::optional<std::string> ReadAll(HANDLE handle) {
  // Read into a string of the file's size: grown as it reads, a file of hundreds of megabytes
  // would be held up to three times over while the string doubles, more than a 32-bit
  // program has room for.
  LARGE_INTEGER fileSize{};
  if (!::GetFileSizeEx(handle, &fileSize)) fileSize.QuadPart = 0;
  // Past what the address space can ever hold: as any allocation that fails.
  if (static_cast<unsigned long long>(fileSize.QuadPart) > PTRDIFF_MAX) throw std::bad_alloc();
  const auto expected = static_cast<std::size_t>(std::max<LONGLONG>(fileSize.QuadPart, 0));
  std::string content(expected, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == content.size()) content.resize(size + std::max<std::size_t>(65536, size / 8));
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - size, 1u << 24));
    DWORD got = 0;
    if (!::ReadFile(handle, content.data() + size, chunk, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    size += got;
  }
  content.resize(size);
  return content;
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
  FileHandle handle = OpenExisting(file, GENERIC_READ | GENERIC_WRITE).first;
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

bool IsReadOnlyFile(const std::filesystem::path& file) {
  const DWORD attributes = Attributes(file);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

namespace {

std::optional<std::string> ReadOpened(const std::filesystem::path& file, DWORD access, FileFault* fault) {
  auto [handle, openFault] = OpenExisting(file, access);
  if (!handle.valid()) return NoContent(fault, openFault);
  if (!IsPlainFile(handle.get())) return NoContent(fault, FileFault::NotAFile);
  auto content = ReadAll(handle.get());
  if (!content) return NoContent(fault, LastFault());
  if (fault) *fault = FileFault::None;
  return content;
}

}  // namespace

std::optional<std::string> ReadWritableFile(const std::filesystem::path& file, FileFault* fault) {
  if (IsReadOnlyFile(file)) return NoContent(fault, FileFault::ReadOnly);
  return ReadOpened(file, GENERIC_READ | GENERIC_WRITE, fault);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, FileFault* fault) {
  return ReadOpened(file, GENERIC_READ, fault);
}

FileResult WriteFileAtomically(const std::filesystem::path& link, std::string_view content) {
  const std::filesystem::path file = FileBehindLinks(link);
  const DWORD attributes = Attributes(file);
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Result(FileFault::NotAFile);
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return Result(FileFault::ReadOnly);
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path temporary = TemporaryFileName(file, ::GetCurrentProcessId(), counter++);
  bool written = false;
  FileFault writeFault = FileFault::None;
  {
    // Opened without sharing until it is closed, so that a clean-up of leftovers by another
    // copy of the program cannot take a file being written.
    FileHandle handle(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    exists ? (attributes & ~FILE_ATTRIBUTE_READONLY) : FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) {
      const FileFault cannotCreate = LastFault();
      return Result(exists && WriteInPlace(file, content) ? FileFault::None : cannotCreate);
    }
    written = WriteAll(handle.get(), content) && ::FlushFileBuffers(handle.get());
    if (!written) writeFault = LastFault();
  }
  if (!written) {
    ::DeleteFileW(temporary.c_str());
    return Result(writeFault);
  }
  const auto [moved, fault] = RetryWhileHeld([&] {
    const bool done =
        ::MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    return std::pair<bool, FileFault>(done, done ? FileFault::None : FaultOfReplacing(file));
  });
  if (!moved) ::DeleteFileW(temporary.c_str());
  return Result(fault);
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

FileResult DeleteFileIfWritable(const std::filesystem::path& link) {
  const std::filesystem::path file = FileBehindLinks(link);
  const DWORD attributes = Attributes(file);
  if (attributes == INVALID_FILE_ATTRIBUTES) return Result(LastFault());
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Result(FileFault::NotAFile);
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return Result(FileFault::ReadOnly);
  return Result(RetryWhileHeld([&] {
                  const bool done = ::DeleteFileW(file.c_str()) != 0;
                  return std::pair<bool, FileFault>(done, done ? FileFault::None : FaultOfReplacing(file));
                }).second);
}

FileResult RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return Result(RetryWhileHeld([&] {
                  const bool done = ::MoveFileExW(from.c_str(), to.c_str(), 0) != 0;
                  return std::pair<bool, FileFault>(done, done ? FileFault::None : FaultOfReplacing(from));
                }).second);
}

}  // namespace vt
