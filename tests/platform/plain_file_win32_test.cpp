// What only Windows files have: attributes.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/plain_file.h"
#include "temp_directory.h"

namespace vt {

namespace {

TEST(PlainFile, AReplacedFileKeepsItsAttributes) {
  TemporaryDirectory directory;
  const auto file = directory.path() / "f";
  WriteBytes(file, "first");
  // Hidden and archive are set on the old file; the check below shows the replacement carries
  // hidden over instead of starting with a new file's attributes.
  ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_TRUE(WriteFileAtomically(file, "second"));
  EXPECT_EQ(ReadBytes(file), "second");
  EXPECT_TRUE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST(PlainFile, AFileOpenedWithoutSharingIsNeitherReadNorReplaced) {
  TemporaryDirectory directory;
  const auto file = directory.path() / "f";
  WriteBytes(file, "kept");
  // Share mode 0 shuts out every other open until the handle closes, so reading and replacing must
  // both fail.
  HANDLE holder = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadWholeFile(file), std::nullopt);
  EXPECT_FALSE(WriteFileAtomically(file, "new"));
  ::CloseHandle(holder);
  // Checked only after the handle is closed, since the file could not be read while held.
  EXPECT_EQ(ReadBytes(file), "kept");
}

}  // namespace

}  // namespace vt
