// The visitor box as its users live in it: texts kept exactly, long pastes and appends that
// leave the window answering and lose nothing typed meanwhile, fetches and closes at any moment.
#include "scenarios/scenario.h"
#include "support/visitor_text_generator.h"

namespace vt {

namespace {

using VisitorBox = Scenario;

Text SavedForm(const Text& text) { return Concat(G("[数据]\r\n数据1="), text, "\r\n"); }

// Line ends of every kind, U+2028 and U+2029, no-break and full-width spaces, a noncharacter,
// a character beyond the BMP and bytes that are no character.
Text OddText() {
  return Concat(G("甲\u00A0乙\u3000丙\r\n\U0001F600\n末\r一\u2028二\u2029三\uFDD0\r\r\n"), "\xFF\x80", G("尾\n"));
}

TEST_F(VisitorBox, HoldsATextExactlyAndSavesItByteForByte) {
  const Text text = OddText();
  Controls().SetEditText(control::编辑框5, text);
  EXPECT_EQ(Controls().EditText(control::编辑框5), text);
  EXPECT_EQ(Window().ShownText(control::编辑框5), text);
  Controls().AppendEditText(control::编辑框5, text);
  EXPECT_EQ(Controls().EditText(control::编辑框5), Concat(text, text));
  Restart();
  EXPECT_EQ(ReadBytes(VisitorFile()), SavedForm(Concat(text, text)));
  EXPECT_EQ(Controls().EditText(control::编辑框5), Concat(text, text));
  // Copied out from the context menu: exactly the text.
  Window().UseContextMenu(control::编辑框5, -1, G("全选"));
  Window().UseContextMenu(control::编辑框5, -1, G("复制"));
  EXPECT_EQ(Window().Clipboard(), Concat(text, text));
}

TEST_F(VisitorBox, APastesLineEndsBecomeCrLfInPlaceOfTheSelection) {
  Controls().SetEditText(control::编辑框5, G("头尾"));
  Window().SetClipboard(G("一\r二\n三\r\n四\u2028五"));
  Window().Paste(control::编辑框5, 1);
  EXPECT_EQ(Controls().EditText(control::编辑框5), G("头一\r\n二\r\n三\r\n四\u2028五尾"));
  Type(control::编辑框5, "x");  // the caret follows the pasted text
  EXPECT_EQ(Controls().EditText(control::编辑框5), G("头一\r\n二\r\n三\r\n四\u2028五x尾"));
}

TEST_F(VisitorBox, TheContextMenuIsInChineseAndFollowsTheSelection) {
  Controls().SetEditText(control::编辑框5, G("访客"));
  Window().SetClipboard(G("剪贴板"));
  using Item = WindowDriver::MenuItemSeen;
  EXPECT_EQ(Window().UseContextMenu(control::编辑框5, -1, G("全选")), (std::vector<Item>{{G("撤销"), false},
                                                                                         {G("剪切"), false},
                                                                                         {G("复制"), false},
                                                                                         {G("粘贴"), true},
                                                                                         {G("删除"), false},
                                                                                         {G("全选"), true}}));
  EXPECT_EQ(Window().UseContextMenu(control::编辑框5, -1, G("剪切"))[1], (Item{G("剪切"), true}));
  EXPECT_EQ(Controls().EditText(control::编辑框5), "");
  EXPECT_EQ(Window().Clipboard(), G("访客"));
  Window().UseContextMenu(control::编辑框5, -1, G("粘贴"));
  Window().UseContextMenu(control::编辑框5, -1, G("撤销"));
  EXPECT_EQ(Controls().EditText(control::编辑框5), "");
}

TEST_F(VisitorBox, ATripleClickSelectsOneLine) {
  Controls().SetEditText(control::编辑框5, G("第一行 一\r\n第二行 二 三\r\n第三行"));
  Window().TripleClick(control::编辑框5, 1);
  EXPECT_EQ(Window().SelectedText(control::编辑框5), G("第二行 二 三\r\n"));
  Window().PressKey(control::编辑框5, Key::Delete);
  EXPECT_EQ(Controls().EditText(control::编辑框5), G("第一行 一\r\n第三行"));
}

TEST_F(VisitorBox, AnInputMethodsTextGoesIn) {
  Controls().SetEditText(control::编辑框5, G("尾"));
  Window().MoveCaretToStart(control::编辑框5);
  Window().TypeByInputMethod(control::编辑框5, G("访客"));
  EXPECT_EQ(Controls().EditText(control::编辑框5), G("访客尾"));
  EXPECT_EQ(Window().ShownText(control::编辑框5), G("访客尾"));
}

TEST_F(VisitorBox, ALongPasteReadsBackWholeWhileItGoesIn) {
  const Text crLf = LongVisitorText();
  Text lf;
  for (char c : crLf)
    if (c != '\r') lf += c;
  Controls().SetEditText(control::编辑框5, G("头尾"));
  Window().SetClipboard(lf);
  Window().Paste(control::编辑框5, 1);
  ASSERT_TRUE(Window().BoxIsFilling());
  const Text expected = Concat(G("头"), crLf, G("尾"));
  EXPECT_TRUE(Controls().EditText(control::编辑框5) == expected);
  ASSERT_TRUE(Window().WaitUntil([&] { return !Window().BoxIsFilling(); }));
  EXPECT_TRUE(Window().ShownText(control::编辑框5) == expected);
  EXPECT_TRUE(Controls().EditText(control::编辑框5) == expected);
}

// Keys and a second paste that come while a long paste goes in follow it, in order.
TEST_F(VisitorBox, InputDuringALongPasteComesAfterIt) {
  const Text pasted = LongVisitorText();
  Controls().SetEditText(control::编辑框5, G("头尾"));
  Window().SetClipboard(pasted);
  Window().Paste(control::编辑框5, 1);
  ASSERT_TRUE(Window().BoxIsFilling());
  Type(control::编辑框5, "x");
  Window().SetClipboard(G("再"));
  Window().Paste(control::编辑框5, -1);
  // Compared as a whole: a difference of megabytes is more than a report can show.
  EXPECT_TRUE(Controls().EditText(control::编辑框5) == Concat(G("头"), pasted, G("x再尾")));
}

TEST_F(VisitorBox, AFetchRightAfterALongPasteMatchesTheWholePaste) {
  const VisitorText visitors = GenerateVisitorText(20'000, 12, 5);
  Controls().SetEditText(control::宝贝标题1, visitors.lineStart);
  Controls().SetEditText(control::宝贝标题, visitors.itemTitle);
  Window().SetClipboard(visitors.text);
  Window().Paste(control::编辑框5, 0);
  ASSERT_TRUE(Window().BoxIsFilling());
  Click(control::按钮1);
  StopWorkers();
  Window().ProcessEvents();
  EXPECT_EQ(Controls().RowCount(control::超级列表框1), 20'000);
  EXPECT_EQ(LabelText(), G("共计20000个"));
}

TEST_F(VisitorBox, ClosingWhileALongAppendGoesInSavesTheWholeText) {
  const Text text = LongVisitorText();
  Controls().SetEditText(control::编辑框5, G("头"));
  Controls().AppendEditText(control::编辑框5, text);
  ASSERT_TRUE(Window().BoxIsFilling());
  Window().Close();
  EXPECT_TRUE(ReadBytes(VisitorFile()) == SavedForm(Concat(G("头"), text)));
}

class StoredLongText : public Scenario {
 protected:
  void BeforeLoad() override { WriteBytes(VisitorFile(), SavedForm(LongVisitorText())); }
};

TEST_F(StoredLongText, ClosingAsTheStoredTextLoadsSavesItWhole) {
  const Text stored = LongVisitorText();
  EXPECT_TRUE(Controls().EditText(control::编辑框5) == stored);
  Window().Close();
  StopWorkers();
  Window().Start({runDirectory_.path(), VersionFile(), FetchSearchBudget()});
  Window().Close();  // the loader may still be reading or setting the text
  StopWorkers();
  EXPECT_TRUE(ReadBytes(VisitorFile()) == SavedForm(stored));
}

}  // namespace

}  // namespace vt
