#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <utility>

#include "platform/temporary_file_name.h"

namespace vt {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return descriptor_; }
  bool valid() const { return descriptor_ >= 0; }
  int release() { return std::exchange(descriptor_, -1); }

 private:
  int descriptor_;
};

std::optional<std::string> ReadAll(int descriptor) {
  // Read into a string of the file's size: grown as it reads, a file of hundreds of megabytes
  // would be held up to three times over while the string doubles.
  struct stat status {};
  const std::size_t expected =
      ::fstat(descriptor, &status) == 0 && status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0;
  std::string content(expected, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == content.size()) content.resize(size + std::max<std::size_t>(65536, size / 8));
    const ssize_t got = ::read(descriptor, content.data() + size, content.size() - size);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    size += static_cast<std::size_t>(got);
  }
  content.resize(size);
  return content;
}

bool WriteAll(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(descriptor, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool WriteAllAt(int descriptor, std::string_view content) {
  off_t at = 0;
  while (!content.empty()) {
    const ssize_t written = ::pwrite(descriptor, content.data(), content.size(), at);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
    at += written;
  }
  return true;
}

FileFault FaultOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileFault::Missing;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileFault::ReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileFault::NoRoom;
    case EISDIR:
      return FileFault::NotAFile;
    case EBUSY:
    case ETXTBSY:
      return FileFault::Held;
    default:
      return FileFault::Other;
  }
}

FileResult Failed(FileFault fault) { return FileResult{fault}; }
FileResult FailedWithErrno() { return FileResult{FaultOf(errno)}; }

std::optional<std::string> NoContent(FileFault* fault, FileFault why) {
  if (fault) *fault = why;
  return std::nullopt;
}

bool IsPlainFile(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

bool Replace(int descriptor, std::string_view content) {
  return WriteAllAt(descriptor, content) && ::ftruncate(descriptor, static_cast<off_t>(content.size())) == 0 &&
         ::fsync(descriptor) == 0;
}

// For a folder where no new file can be made: the file is overwritten where it stands, as
// the platform's own profile writes do. The room for the new content is taken first, so a
// full disk fails before a byte changes, and a write that still fails puts the old bytes back.
bool WriteInPlace(const std::filesystem::path& file, std::string_view content) {
  FileDescriptor descriptor(::open(file.c_str(), O_RDWR | O_CLOEXEC));
  if (!descriptor.valid() || !IsPlainFile(descriptor.get())) return false;
  const auto old = ReadAll(descriptor.get());
  if (!old) return false;
  if (!content.empty() && ::posix_fallocate(descriptor.get(), 0, static_cast<off_t>(content.size())) != 0) return false;
  if (Replace(descriptor.get(), content)) return true;
  Replace(descriptor.get(), *old);
  return false;
}

}  // namespace

bool IsReadOnlyFile(const std::filesystem::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 && (status.st_mode & 0222) == 0;
}

namespace {

std::optional<std::string> ReadOpened(const std::filesystem::path& file, int flags, FileFault* fault) {
  FileDescriptor descriptor(::open(file.c_str(), flags | O_CLOEXEC));
  if (!descriptor.valid()) return NoContent(fault, FaultOf(errno));
  if (!IsPlainFile(descriptor.get())) return NoContent(fault, FileFault::NotAFile);
  auto content = ReadAll(descriptor.get());
  if (!content) return NoContent(fault, FaultOf(errno));
  if (fault) *fault = FileFault::None;
  return content;
}

}  // namespace

std::optional<std::string> ReadWritableFile(const std::filesystem::path& file, FileFault* fault) {
  if (IsReadOnlyFile(file)) return NoContent(fault, FileFault::ReadOnly);
  return ReadOpened(file, O_RDWR, fault);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, FileFault* fault) {
  return ReadOpened(file, O_RDONLY, fault);
}

FileResult WriteFileAtomically(const std::filesystem::path& link, std::string_view content) {
  // A link stays a link: the file behind it is the one replaced.
  const std::filesystem::path file = FileBehindLinks(link);
  struct stat status {};
  const bool exists = ::stat(file.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) return Failed(FileFault::NotAFile);
  if (exists && (status.st_mode & 0222) == 0) return Failed(FileFault::ReadOnly);
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path temporary = TemporaryFileName(file, static_cast<std::uint64_t>(::getpid()), counter++);
  const mode_t mode = exists ? (status.st_mode & 07777) : 0666;
  FileDescriptor descriptor(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
  if (!descriptor.valid()) {
    const FileResult cannotCreate = FailedWithErrno();
    if (!exists) return cannotCreate;
    return WriteInPlace(file, content) ? FileResult{} : cannotCreate;
  }
  // Held until the rename, so that a clean-up of leftovers never takes a file being written.
  ::flock(descriptor.get(), LOCK_EX);
  if (exists) ::fchmod(descriptor.get(), mode);  // the umask does not narrow an existing file's mode
  const bool written = WriteAll(descriptor.get(), content) && ::fsync(descriptor.get()) == 0;
  if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
    const FileResult failed = FailedWithErrno();
    ::unlink(temporary.c_str());
    return failed;
  }
  ::close(descriptor.release());  // the content is on the disk already
  FileDescriptor directory(
      ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.valid()) ::fsync(directory.get());
  return {};
}

void RemoveLeftoverTemporaryFiles(const std::filesystem::path& link) {
  const std::filesystem::path file = FileBehindLinks(link);
  const std::string name = file.filename().string();
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code failed;
  for (std::filesystem::directory_iterator entry(folder, failed), end; !failed && entry != end;
       entry.increment(failed)) {
    const std::filesystem::path leftover = entry->path();
    const auto owner = TemporaryFileOwner(leftover.filename().string(), name);
    // This process's own are being written right now.
    if (!owner || *owner == static_cast<std::uint64_t>(::getpid())) continue;
    struct stat status {};
    if (::lstat(leftover.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    FileDescriptor descriptor(::open(leftover.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    // A file another copy of the program still writes is locked.
    if (descriptor.valid() && ::flock(descriptor.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(leftover.c_str());
  }
}

FileResult DeleteFileIfWritable(const std::filesystem::path& link) {
  // The link stays, so that the next save goes where it leads.
  const std::filesystem::path file = FileBehindLinks(link);
  struct stat status {};
  if (::lstat(file.c_str(), &status) != 0) return FailedWithErrno();
  if (S_ISDIR(status.st_mode)) return Failed(FileFault::NotAFile);
  if ((status.st_mode & 0222) == 0) return Failed(FileFault::ReadOnly);
  return ::unlink(file.c_str()) == 0 ? FileResult{} : FailedWithErrno();
}

FileResult RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  struct stat status {};
  if (::lstat(to.c_str(), &status) == 0) return Failed(FileFault::Other);
  return ::rename(from.c_str(), to.c_str()) == 0 ? FileResult{} : FailedWithErrno();
}

}  // namespace vt
