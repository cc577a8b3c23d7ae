#pragma once
// A small tmpfs mounted for one test, optionally made read-only: real disk-full and
// read-only faults, which file permissions cannot give a test running as root. Windows
// (under Wine) mounts nothing: Mounted() is false there and the tests that need one skip.

#ifndef _WIN32
#include <sys/mount.h>
#endif

#include <filesystem>
#include <string>

namespace vt {

class SmallFileSystem {
 public:
  SmallFileSystem(const std::filesystem::path& at, std::size_t bytes) : at_(at) {
    std::filesystem::create_directories(at_);
#ifndef _WIN32
    mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0;
#else
    (void)bytes;
#endif
  }
  ~SmallFileSystem() {
#ifndef _WIN32
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
#endif
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  bool MakeReadOnly() {
#ifndef _WIN32
    return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#else
    return false;
#endif
  }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
};

}  // namespace vt
