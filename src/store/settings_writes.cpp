#include "store/settings_writes.h"

#include <algorithm>

#include "platform/profile_file.h"

namespace vt {

FileResult SettingsWrites::Write(const Text& section, const Text& key, const Text& value) {
  if (paused_) return {};
  std::lock_guard lock(mutex_);
  std::erase_if(kept_, [&](const Entry& entry) { return entry.section == section && entry.key == key; });
  kept_.push_back({section, key, value});
  return WriteKept();
}

FileResult SettingsWrites::Retry() {
  std::lock_guard lock(mutex_);
  return WriteKept();
}

std::optional<Text> SettingsWrites::Kept(const Text& section, const Text& key) const {
  std::lock_guard lock(mutex_);
  for (const Entry& entry : kept_)
    if (entry.section == section && entry.key == key) return entry.value;
  return std::nullopt;
}

bool SettingsWrites::Holds(const Entry& entry) const {
  FileFault fault = FileFault::None;
  const Text stored = ReadProfileText(file_, entry.section, entry.key, &fault);
  return (fault == FileFault::None || fault == FileFault::Missing) && stored == entry.value;
}

FileResult SettingsWrites::WriteKept() {
  // In order, stopping at the first failure: the file is then held or unwritable, and the
  // later writes would fail the same way.
  while (!kept_.empty()) {
    const Entry& entry = kept_.front();
    const FileResult written = WriteProfileText(file_, entry.section, entry.key, entry.value);
    // A write that fails costs nothing when the file already holds the value (the loader's
    // write-back of what it read, in a folder that cannot be written).
    if (!written && !Holds(entry)) return written;
    kept_.erase(kept_.begin());
  }
  return {};
}

}  // namespace vt
