/*
 * Builds and parses the temporary names written beside a file. TemporaryFileOwner accepts only the
 * shape TemporaryFileName produces for the same base name: the mark, then two runs of digits
 * joined by a dash.
 */
#include "platform/temporary_file_name.h"

#include <string>

namespace vt {

namespace {
constexpr std::string_view kTemporaryMark = ".tmp-";
}

std::filesystem::path TemporaryFileName(const std::filesystem::path& file, std::uint64_t process, unsigned number) {
  std::filesystem::path temporary = file;
  temporary += std::string(kTemporaryMark) + std::to_string(process) + "-" + std::to_string(number);
  return temporary;
}

std::optional<std::uint64_t> TemporaryFileOwner(std::string_view name, std::string_view of) {
  // There must be at least one character after the base name and ".tmp-", and the name must start
  // with exactly both.
  if (name.size() <= of.size() + kTemporaryMark.size() || name.substr(0, of.size()) != of ||
      name.substr(of.size(), kTemporaryMark.size()) != kTemporaryMark)
    return std::nullopt;
  const std::string_view numbers = name.substr(of.size() + kTemporaryMark.size());
  const std::size_t dash = numbers.find('-');
  auto allDigits = [](std::string_view digits) {
    // At most ten digits, so std::stoull below always fits and cannot throw. "a.ini.tmp-1234-0"
    // with of "a.ini" yields 1234, while "a.ini.tmp-12-" and "a.ini.tmp-1-2-3" yield nullopt.
    return !digits.empty() && digits.size() <= 10 && digits.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (dash == std::string_view::npos || !allDigits(numbers.substr(0, dash)) || !allDigits(numbers.substr(dash + 1)))
    return std::nullopt;
  return std::stoull(std::string(numbers.substr(0, dash)));
}

}  // namespace vt
