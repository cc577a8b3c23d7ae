#include "platform/plain_file.h"

namespace vt {

std::filesystem::path FileBehindLinks(const std::filesystem::path& file) {
  std::filesystem::path current = file;
  for (int hop = 0; hop < 40; ++hop) {  // the systems' own bound on a chain of links
    std::error_code failed;
    if (!std::filesystem::is_symlink(current, failed) || failed) return current;
    const std::filesystem::path target = std::filesystem::read_symlink(current, failed);
    if (failed) return current;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current;
}

}  // namespace vt
