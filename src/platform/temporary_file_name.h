#pragma once
// The names of the temporary files a write leaves beside the file it replaces, the same on
// every system.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace vt {

// "NAME.tmp-PROCESS-N" beside the file.
std::filesystem::path TemporaryFileName(const std::filesystem::path& file, std::uint64_t process, unsigned number);

// The process that named a temporary file of ours beside a file called `of`; nullopt for any
// other name.
std::optional<std::uint64_t> TemporaryFileOwner(std::string_view name, std::string_view of);

}  // namespace vt
