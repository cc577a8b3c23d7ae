#pragma once
// Private profile (INI) files, read and written one key at a time, as the platform's
// profile functions do on the files the program writes and on files left by the Windows
// program: GBK/GB18030 bytes, CR LF, section and key names without regard to letter case.
// Each call is one complete operation, safe from any thread.

#include <filesystem>
#include <string_view>

#include "platform/plain_file.h"
#include "text/file_form.h"
#include "text/text.h"

namespace vt {

// The longest value a read yields; a longer one is cut there.
inline constexpr std::size_t kProfileValueLimit = 10239;

// The empty text when the file, the section or the key is missing, or the file cannot be
// read; fault then tells which (FileFault::Missing for a missing file, None otherwise).
Text ReadProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                     FileFault* fault = nullptr);

// Stores the value raw under the key, creating the file and the section when missing;
// everything else in the file stays byte for byte. The file is replaced atomically. A value
// is kept up to its first line break, so it never adds or changes another line of the file.
// A file that exists but cannot be read is left alone. A file saved by another editor as
// UTF-8 or UTF-16 keeps its encoding and line break; a new file is the code page's, CR LF.
FileResult WriteProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                            std::string_view value);

// Replaces the whole file by a fresh one that holds only this key, in the layout a new file
// gets: "[section]" CR LF "key=value" CR LF; or in another form, its encoding and line break.
FileResult WriteFreshProfileFile(const std::filesystem::path& file, std::string_view section, std::string_view key,
                                 std::string_view value, const FileForm& form = {});

}  // namespace vt
