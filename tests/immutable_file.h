#pragma once
// A file that nobody may change, root included (the file system's immutable flag, as
// `chattr +i` sets it): a real read-only fault for a test that runs as root. Windows (under
// Wine) has no such flag: Set() is false there and the tests that need it skip.

#include <filesystem>

#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace vt {

class ImmutableFile {
 public:
  explicit ImmutableFile(std::filesystem::path file) : file_(std::move(file)) {}
  ~ImmutableFile() {
    if (set_) Flag(false);
  }
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;

  bool Set() { return set_ = Flag(true); }

 private:
  bool Flag(bool immutable) {
#ifndef _WIN32
    const int descriptor = ::open(file_.c_str(), O_RDONLY);
    if (descriptor < 0) return false;
    int flags = 0;
    bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(descriptor);
    return done;
#else
    (void)immutable;
    return false;
#endif
  }
  std::filesystem::path file_;
  bool set_ = false;
};

}  // namespace vt
