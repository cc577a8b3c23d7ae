#include <gtest/gtest.h>

#include <random>

#include "shell/box_bytes.h"
#include "shell/box_copy.h"

namespace vt {

namespace {

// The box's document as plain bytes, edited as Scintilla edits it and tells of it; after
// every edit the copy must read as the whole document does.
class BoxCopyTest : public ::testing::Test {
 protected:
  void Insert(std::size_t position, std::string_view bytes) {
    document_.insert(position, bytes);
    copy_.Inserted(static_cast<std::intptr_t>(position), bytes);
  }
  void Delete(std::size_t position, std::size_t length) {
    copy_.BeforeDelete(static_cast<std::intptr_t>(position), static_cast<std::intptr_t>(length));
    document_.erase(position, length);
    copy_.Deleted(static_cast<std::intptr_t>(position), static_cast<std::intptr_t>(length));
  }
  void Load(const std::string& bytes) {
    document_ = bytes;
    copy_.Replace(BoxUnicode(bytes), BoxCopy::CheckpointsOf(bytes));
  }
  bool CopyReadsAsTheDocument() const { return *copy_.Text() == BoxUnicode(document_); }

  std::string document_;
  BoxCopy copy_{[this](std::intptr_t from, std::intptr_t to) {
    return std::string_view(document_).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  }};
};

// Edits anywhere, between characters and inside them (Scintilla moves the caret by whole
// characters, but a noncharacter such as U+FDD0 counts as three bytes there).
TEST_F(BoxCopyTest, FollowsEditsAllOverALongText) {
  // Chinese, no-break space, a character beyond the BMP, bytes that are no character, a
  // noncharacter, line ends.
  const std::string line = "来源 甲\xC2\xA0乙\xF0\x9F\x98\x80\xFF 访客1\xEF\xB7\x90\r\n";
  std::string text;
  while (text.size() < 300'000) text += line;
  // In pieces, as a long paste goes in.
  for (std::size_t at = 0; at < text.size(); at += 40'000) Insert(document_.size(), text.substr(at, 40'000));
  ASSERT_TRUE(CopyReadsAsTheDocument());
  std::mt19937 random(7);
  const std::string insertions[] = {line, "中", "\xEF", "\xB7\x90", "x"};
  for (int edit = 0; edit < 1000; ++edit) {
    const std::size_t place = random() % (document_.size() + 1);
    if (edit % 3 == 0)
      Delete(place, std::min<std::size_t>(random() % 20'000, document_.size() - place));
    else
      Insert(place, insertions[random() % std::size(insertions)]);
    ASSERT_TRUE(CopyReadsAsTheDocument()) << "edit " << edit;
  }
}

TEST_F(BoxCopyTest, EditsThatSplitOrJoinACharacterAreReadAgain) {
  const struct {
    const char* name;
    std::string document;
    std::size_t at;
    std::string inserted;  // empty: one byte deleted at `at`
  } cases[] = {
      {"a byte typed inside U+FDD0", "a\xEF\xB7\x90z", 2, "x"},
      {"the byte between deleted, joining them again", "a\xEFx\xB7\x90z", 2, ""},
      {"a lone lead byte completed by what is typed after it", "a\xEFz", 2, "\xB7\x90"},
      {"a lead byte typed before the rest of its character", "a\xB7\x90z", 1, "\xEF"},
      {"the last byte of a character deleted", "a\xE4\xB8\xADz", 3, ""},
      {"two lead bytes back, completed by what is typed", "a\xE6\x9D", 3, "\xB7"},
  };
  for (const auto& c : cases) {
    Load(c.document);
    if (c.inserted.empty())
      Delete(c.at, 1);
    else
      Insert(c.at, c.inserted);
    EXPECT_TRUE(CopyReadsAsTheDocument()) << c.name;
  }
}

}  // namespace

}  // namespace vt
