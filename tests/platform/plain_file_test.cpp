/*
 * Tests the plain-file functions shared by POSIX and Windows: read-only files, atomic replacement,
 * folders passed where a file is expected, and the clearing of temporary files that killed writes
 * left behind. HeldFile keeps a file busy for its lifetime, through an exclusive flock on POSIX or
 * a handle opened without sharing on Windows, so the leftover test can check that a file still
 * being written is spared.
 */
#include <gtest/gtest.h>

#include "platform/plain_file.h"
#include "temp_directory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace vt {

namespace {

// A file held the way a live write of another copy of the program holds its temporary file.
class HeldFile {
 public:
  explicit HeldFile(const std::filesystem::path& file) {
#ifdef _WIN32
    // Share mode 0 refuses every other open of the file while the handle lives.
    handle_ = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE);
#else
    // The descriptor is only read from; the exclusive flock below is taken on it and goes away
    // when the destructor closes it.
    descriptor_ = ::open(file.c_str(), O_RDONLY);
    EXPECT_EQ(::flock(descriptor_, LOCK_EX), 0);
#endif
  }
  ~HeldFile() {
#ifdef _WIN32
    ::CloseHandle(handle_);
#else
    ::close(descriptor_);
#endif
  }

 private:
#ifdef _WIN32
  HANDLE handle_;
#else
  int descriptor_;
#endif
};

TEST(PlainFile, ReadOnlyFilesAreNeitherOpenedForWritingNorReplacedNorDeleted) {
  TemporaryDirectory directory;
  const auto file = directory.path() / "f";
  WriteBytes(file, "kept");
  // Only read bits remain, so the owner cannot write the file either.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_TRUE(IsReadOnlyFile(file));
  // ReadWritableFile yields nothing for a file that cannot be written, while ReadWholeFile below
  // still reads it.
  EXPECT_EQ(ReadWritableFile(file), std::nullopt);
  EXPECT_EQ(ReadWholeFile(file), "kept");
  EXPECT_FALSE(WriteFileAtomically(file, "new"));
  EXPECT_FALSE(DeleteFileIfWritable(file));
  EXPECT_EQ(ReadBytes(file), "kept");
}

TEST(PlainFile, AtomicWriteReplacesTheContent) {
  TemporaryDirectory directory;
  const auto file = directory.path() / "f";
  // The content holds a zero byte, built with an explicit length of 3, so the write and the read
  // must keep every byte instead of stopping at the zero.
  ASSERT_TRUE(WriteFileAtomically(file, std::string("a\0b", 3)));
  EXPECT_EQ(ReadWritableFile(file), std::string("a\0b", 3));
  ASSERT_TRUE(WriteFileAtomically(file, "second"));
  EXPECT_EQ(ReadBytes(file), "second");
  EXPECT_TRUE(DeleteFileIfWritable(file));
  EXPECT_FALSE(std::filesystem::exists(file));
  // A second delete of a file already gone returns false.
  EXPECT_FALSE(DeleteFileIfWritable(file));
}

TEST(PlainFile, DirectoriesAreNoFiles) {
  TemporaryDirectory directory;
  EXPECT_EQ(ReadWritableFile(directory.path()), std::nullopt);
  EXPECT_FALSE(WriteFileAtomically(directory.path(), "x"));
  EXPECT_FALSE(DeleteFileIfWritable(directory.path()));
}

TEST(PlainFile, LeftoversOfKilledWritesGoAndNothingElse) {
  TemporaryDirectory directory;
  const auto file = directory.path() / "f.ini";
  WriteBytes(file, "content");
  // Leftovers have a number on each side of the dash after ".tmp-" and nothing after them; each of
  // the others lacks a number, has a letter or a suffix, or belongs to another file name.
  const std::vector<std::string> leftovers = {"f.ini.tmp-999999-0", "f.ini.tmp-1-12"};
  const std::vector<std::string> others = {"f.ini.tmp-",        "f.ini.tmp-1",   "f.ini.tmp-1-", "f.ini.tmp-a-1",
                                           "f.ini.tmp-1-2.bak", "g.ini.tmp-1-2", "f.ini.bak",    "f.ini"};
  for (const auto& name : leftovers) WriteBytes(directory.path() / name, "partial");
  for (const auto& name : others) WriteBytes(directory.path() / name, "not ours");
  // One still being written by a live process: it holds its lock.
  const auto busy = directory.path() / "f.ini.tmp-999998-1";
  WriteBytes(busy, "being written");
  // Stays held until the test ends, so its lock is still taken while RemoveLeftoverTemporaryFiles
  // runs.
  const HeldFile holder(busy);

  RemoveLeftoverTemporaryFiles(file);
  for (const auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(directory.path() / name)) << name;
  for (const auto& name : others) EXPECT_TRUE(std::filesystem::exists(directory.path() / name)) << name;
  // Shaped like a leftover, yet it stays because its lock is held.
  EXPECT_TRUE(std::filesystem::exists(busy));
}

}  // namespace

}  // namespace vt
