#pragma once
// The writes of the settings file. A write that fails (the file held by another program,
// read-only, a full disk) is not dropped: it is kept and tried again, with every other kept
// one, at the next write and at the close, where what still fails is told to the user.

#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/plain_file.h"
#include "text/text.h"

namespace vt {

class SettingsWrites {
 public:
  explicit SettingsWrites(std::filesystem::path file) : file_(std::move(file)) {}

  // Writes the key, after every kept write; what fails is kept, the latest value of a key
  // only. Yields the outcome of the first write that failed.
  FileResult Write(const Text& section, const Text& key, const Text& value);
  // Tries every kept write again.
  FileResult Retry();
  // A value written but not yet in the file, which a read of the key must see.
  std::optional<Text> Kept(const Text& section, const Text& key) const;
  const std::filesystem::path& File() const { return file_; }

  // While one lives, writes are dropped: for a setting of a box by the program whose text is
  // not what the file should hold.
  class Paused {
   public:
    explicit Paused(SettingsWrites& settings) : settings_(settings) { settings_.paused_ = true; }
    ~Paused() { settings_.paused_ = false; }
    Paused(const Paused&) = delete;
    Paused& operator=(const Paused&) = delete;

   private:
    SettingsWrites& settings_;
  };

 private:
  struct Entry {
    Text section, key, value;
  };
  FileResult WriteKept();
  bool Holds(const Entry& entry) const;

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::vector<Entry> kept_;  // in the order written
  bool paused_ = false;      // only the window's thread pauses and writes
};

}  // namespace vt
