// What the two files keep whatever comes their way: characters the visitor file cannot bring
// back, and files that other editors saved in another encoding or with other line breaks.
#include "platform/profile_file.h"
#include "scenarios/scenario.h"

namespace vt {

namespace {

using namespace std::string_literals;

using StoredText = Scenario;

TEST_F(StoredText, NulAndEndOfFileCharactersNeverCutTheTextAtTheNextStart) {
  const Text standIns = G("a␀b␚c");
  // A text the program sets, and one pasted.
  Controls().SetEditText(control::编辑框5, "a\0b\x1A"s + "c");
  EXPECT_EQ(Controls().EditText(control::编辑框5), standIns);
  Window().SetClipboard("x\x1Ay");
  Window().Paste(control::编辑框5, 0);
  EXPECT_EQ(Controls().EditText(control::编辑框5), Concat(G("x␚y"), standIns));
  Restart();
  EXPECT_EQ(Controls().EditText(control::编辑框5), Concat(G("x␚y"), standIns));
}

// Another program wrote NUL and U+001A into the file, after half a character: the text after
// them is shown and survives the close, the cut-off half gone as the Windows program drops it.
class StoredFileWithNul : public Scenario {
 protected:
  void BeforeLoad() override {
    WriteBytes(VisitorFile(), Concat(G("[数据]\r\n数据1=前"), "\xB0"s, "\0"s, G("后"), "\x1A", G("尾\r\n")));
  }
};

TEST_F(StoredFileWithNul, ShowsAndKeepsAllThatFollowsIt) {
  EXPECT_EQ(Controls().EditText(control::编辑框5), G("前␀后␚尾"));
  Restart();
  EXPECT_EQ(ReadBytes(VisitorFile()), G("[数据]\r\n数据1=前␀后␚尾\r\n"));
  EXPECT_EQ(Controls().EditText(control::编辑框5), G("前␀后␚尾"));
}

std::string Utf16File(const char* utf8) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : ToUtf16(FromUtf8(utf8))) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

struct OtherEditorsFile {
  const char* name;
  std::string settings;             // 配置.ini as the other editor saved it
  std::string visitors;             // 实时访客.ini likewise
  std::string settingsAfterTyping;  // 配置.ini once "新" is typed into 编辑框1
};

void PrintTo(const OtherEditorsFile& file, std::ostream* out) { *out << file.name; }

class FilesOfOtherEditors : public Scenario, public ::testing::WithParamInterface<OtherEditorsFile> {
 protected:
  void BeforeLoad() override {
    WriteBytes(SettingsFile(), GetParam().settings);
    WriteBytes(VisitorFile(), GetParam().visitors);
  }
};

// Each file is read in its own encoding and line break, and written back in them, never
// mixed: an untouched visitor text comes back byte for byte.
TEST_P(FilesOfOtherEditors, AreReadAndWrittenBackInTheirOwnForm) {
  EXPECT_EQ(Controls().EditText(control::编辑框1), G("旧备注"));
  EXPECT_EQ(Controls().EditText(control::宝贝标题), G("标题甲"));
  // The box holds the lines as the file ends them.
  const bool lf = std::string_view(GetParam().name).ends_with("_lf");
  EXPECT_EQ(Controls().EditText(control::编辑框5), G(lf ? "第一行\n第二行" : "第一行\r\n第二行"));
  Controls().SetEditText(control::编辑框1, G("新"));
  EXPECT_EQ(ReadBytes(SettingsFile()), GetParam().settingsAfterTyping);
  Window().Close();
  ASSERT_TRUE(Window().IsGone());
  EXPECT_EQ(ReadBytes(VisitorFile()), GetParam().visitors);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FilesOfOtherEditors,
    ::testing::Values(
        OtherEditorsFile{
            "utf8_with_mark_and_lf", "\xEF\xBB\xBF[备注]\n备注1=旧备注\n[标题]\n标题1=标题甲\n",
            "\xEF\xBB\xBF[数据]\n数据1=第一行\n第二行\n",
            "\xEF\xBB\xBF[备注]\n备注1=新\n备注2=\n备注3=\n备注4=\n备注5=\n备注6=\n[标题]\n标题1=标题甲\n"},
        OtherEditorsFile{
            "utf8_without_mark", "[备注]\r\n备注1=旧备注\r\n[标题]\r\n标题1=标题甲\r\n",
            "[数据]\r\n数据1=第一行\r\n第二行\r\n",
            "[备注]\r\n备注1=新\r\n备注2=\r\n备注3=\r\n备注4=\r\n备注5=\r\n备注6=\r\n[标题]\r\n标题1=标题甲\r\n"},
        OtherEditorsFile{"utf16_with_mark", Utf16File("[备注]\r\n备注1=旧备注\r\n[标题]\r\n标题1=标题甲\r\n"),
                         Utf16File("[数据]\r\n数据1=第一行\r\n第二行\r\n"),
                         Utf16File("[备注]\r\n备注1=新\r\n备注2=\r\n备注3=\r\n备注4=\r\n备注5=\r\n备注6=\r\n[标题]\r\n"
                                   "标题1=标题甲\r\n")},
        OtherEditorsFile{"code_page_with_lf", G("[备注]\n备注1=旧备注\n[标题]\n标题1=标题甲\n"),
                         G("[数据]\n数据1=第一行\n第二行\n"),
                         G("[备注]\n备注1=新\n备注2=\n备注3=\n备注4=\n备注5=\n备注6=\n[标题]\n标题1=标题甲\n")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace vt
