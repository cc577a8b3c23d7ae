// What only POSIX systems have: modes, symbolic links, other users.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/plain_file.h"
#include "temp_directory.h"

namespace vt {

namespace {

TEST(PlainFile, AtomicWriteKeepsTheMode) {
  TemporaryDirectory directory;
  const auto file = directory.path() / "f";
  ASSERT_TRUE(WriteFileAtomically(file, "first"));
  // Narrows the mode to owner read and write after the first write, so the check below shows the
  // replacement kept it rather than taking the mode a new file gets.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(WriteFileAtomically(file, "second"));
  EXPECT_EQ(std::filesystem::status(file).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(PlainFile, ALinkStaysALinkAndTheFileBehindItIsWritten) {
  TemporaryDirectory directory;
  std::filesystem::create_directories(directory.path() / "elsewhere");
  const auto target = directory.path() / "elsewhere" / "real";
  const auto link = directory.path() / "f";
  // The target is relative to the link's folder and does not exist yet, so the first write must
  // create the file behind the link instead of replacing the link.
  std::filesystem::create_symlink("elsewhere/real", link);  // a dangling link at first
  ASSERT_TRUE(WriteFileAtomically(link, "first"));
  ASSERT_TRUE(WriteFileAtomically(link, "second"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "second");
  // Deleting through the link removes the file behind it and leaves the link itself, dangling
  // again.
  EXPECT_TRUE(DeleteFileIfWritable(link));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_FALSE(std::filesystem::exists(target));
}

// Runs the write as a user who may write the file but make no new file in its folder, and
// yields what the write said.
bool WriteAsAnotherUser(const std::filesystem::path& file, const std::string& content) {
  const pid_t child = ::fork();
  if (child == 0) {
    // Switches to user and group 65534; exit code 2 tells a failed switch apart from the write's
    // own result, 0 for done and 1 for failed.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
    _exit(WriteFileAtomically(file, content) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become another user";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(PlainFile, AFolderWhereNoNewFileCanBeMadeGetsTheFileWrittenInPlace) {
  // Switching to another user needs root, so elsewhere the test skips.
  if (::geteuid() != 0) GTEST_SKIP() << "needs to act as another user";
  TemporaryDirectory directory;
  const auto writable = directory.path() / "writable";
  const auto othersOnly = directory.path() / "others-only";
  WriteBytes(writable, "an old and longer content");
  WriteBytes(othersOnly, "kept");
  std::filesystem::permissions(writable, std::filesystem::perms(0666));
  std::filesystem::permissions(othersOnly, std::filesystem::perms(0644));
  // 0755 lets another user enter and read the folder but not create files in it, so no temporary
  // file can be made beside the target.
  std::filesystem::permissions(directory.path(), std::filesystem::perms(0755));

  EXPECT_TRUE(WriteAsAnotherUser(writable, "new"));
  EXPECT_EQ(ReadBytes(writable), "new");
  // The 100000-byte content is longer than the old one and "new" is shorter, so writing in place
  // must both grow and shrink the file, as the exact read-backs show.
  EXPECT_TRUE(WriteAsAnotherUser(writable, std::string(100000, 'x')));
  EXPECT_EQ(ReadBytes(writable), std::string(100000, 'x'));
  // 0644 gives other users no write right on the file itself, so the write is refused and the
  // content stays "kept".
  EXPECT_FALSE(WriteAsAnotherUser(othersOnly, "new"));
  EXPECT_EQ(ReadBytes(othersOnly), "kept");
  // A missing file could only be created, which the folder forbids.
  EXPECT_FALSE(WriteAsAnotherUser(directory.path() / "missing", "new"));
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "missing"));
}

}  // namespace

}  // namespace vt
