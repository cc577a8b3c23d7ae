/*
 * Gives each test a new directory under the system's temporary directory. Its name joins a
 * steady-clock reading, taken once per process, with a counter that grows with each directory
 * made. The destructor gives the owner full permissions again and removes the tree, ignoring
 * errors. WriteBytes and ReadBytes move whole files as raw bytes.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vt {

// A fresh directory for one test, removed afterwards.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    static int counter = 0;
    static const auto process = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("visitor-tally-" + std::to_string(process) + "-" + std::to_string(counter++));
    // Removes any leftover of the same name first, so each test starts in an empty directory.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    // A test may have made the directory read-only. Restoring the owner's permissions first lets
    // remove_all delete its contents.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace vt
