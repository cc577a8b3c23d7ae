// A text that memory cannot hold, as a 32-bit program meets a list kept for a year: told in
// plain words, nothing shown as if it were whole, and no byte of the files lost.
#include "scenarios/scenario.h"
#include "text/size_text.h"

namespace vt {

namespace {

constexpr std::size_t kTextBytes = 128 * 1024 * 1024;
constexpr std::size_t kMemoryLeft = 80 * 1024 * 1024;

// Lines of 64 bytes, as many as make that many bytes.
std::string LinesOf(std::size_t bytes, char filler) {
  std::string line(62, filler);
  line += "\r\n";
  std::string text;
  text.reserve(bytes);
  while (text.size() < bytes) text += line;
  return text;
}

class StoredTextBeyondMemory : public Scenario {
 protected:
  void BeforeLoad() override {
    content_ = Concat(G("[数据]\r\n数据1="), LinesOf(kTextBytes, 'x'), "\r\n");
    WriteBytes(VisitorFile(), content_);
    Window().AnswerInformationBoxes();
    limit_ = Window().LimitMemory(kMemoryLeft);
  }

  std::string content_;
  std::shared_ptr<void> limit_;
};

TEST_F(StoredTextBeyondMemory, IsToldWithItsSizeAndTheFileStaysByteForByte) {
  limit_.reset();
  const auto seen = Window().InformationBoxes();
  EXPECT_EQ(seen.shown, 1);
  EXPECT_NE(seen.text.find(Concat(G("实时访客.ini 太大（"), MegabytesText(content_.size()), G("）"))), Text::npos)
      << seen.text;
  EXPECT_NE(seen.text.find(G("清空")), Text::npos);
  EXPECT_EQ(Controls().EditText(control::编辑框5), "");
  EXPECT_EQ(LabelText(), G("未能读取实时访客.ini：文件太大，内存放不下"));
  Window().Close();
  ASSERT_TRUE(Window().IsGone());
  EXPECT_EQ(ReadBytes(VisitorFile()), content_);
}

using PasteBeyondMemory = Scenario;

TEST_F(PasteBeyondMemory, IsToldAndTheBoxKeepsWhatItHad) {
  Controls().SetEditText(control::编辑框5, G("原有的文字"));
  Window().SetClipboard(LinesOf(kTextBytes, 'y'));
  Window().AnswerInformationBoxes();
  {
    const auto limit = Window().LimitMemory(kMemoryLeft);
    Window().Paste(control::编辑框5, 0);
  }
  EXPECT_EQ(Controls().EditText(control::编辑框5), G("原有的文字"));
  const auto seen = Window().InformationBoxes();
  EXPECT_EQ(seen.shown, 1);
  EXPECT_NE(seen.text.find(G("内存放不下，没有粘贴")), Text::npos) << seen.text;
}

}  // namespace

}  // namespace vt
