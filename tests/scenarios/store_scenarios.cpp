/*
 * Drives the running window through the SavedState fixture and its subclasses to check how the
 * settings and visitor files are loaded at start, written on clicks and edits, and saved on every
 * way of ending. Each fixture's BeforeLoad lays files into the run directory, and the start under
 * test then loads them. Tests act through Click, Type and Controls, then compare file bytes, often
 * across Restart. ClickBetweenLoaderOperations wraps the window's ControlOperations to inject a
 * user click mid-load, and the Delay tests drive PumpingDelay with a fake clock. Fixtures that
 * mount a SmallFileSystem or set an ImmutableFile skip themselves where the platform refuses.
 */
#include <algorithm>

#include "immutable_file.h"
#include "platform/profile_file.h"
#include "scenarios/scenario.h"
#include "small_file_system.h"
#include "store/pumping_delay.h"
#include "store/settings.h"
#include "store/visitor_text.h"
#include "temp_directory.h"

namespace vt {

namespace {

// Adds to Scenario the two readings most of these tests compare: which of the four slot radio
// buttons are checked, and the window caption.
class SavedState : public Scenario {
 protected:
  // Reads the four slot buttons in order, so index 0 is 单选框1; a default start gives {true, false,
  // false, false}.
  std::vector<bool> CheckedSlots() {
    std::vector<bool> checked;
    for (const auto* radio : {"单选框1", "单选框2", "单选框3", "单选框4"})
      checked.push_back(Controls().IsChecked(radio));
    return checked;
  }

  Text Caption() { return Window().Caption(); }
};

// With no files present, the first start writes a settings file holding only six empty note keys
// under [备注] and creates no visitor file. Slot 1 is checked and both the title box and the visitor
// box are empty.
TEST_F(SavedState, FirstStartInAnEmptyRunDirectory) {
  EXPECT_EQ(Caption(), G("加载完成"));
  EXPECT_EQ(CheckedSlots(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(Controls().EditText(control::宝贝标题), "");
  EXPECT_EQ(Controls().EditText(control::编辑框5), "");
  EXPECT_EQ(ReadBytes(SettingsFile()), G("[备注]\r\n备注1=\r\n备注2=\r\n备注3=\r\n备注4=\r\n备注5=\r\n备注6=\r\n"));
  EXPECT_FALSE(std::filesystem::exists(VisitorFile()));
}

// The outer size must be exactly 800 by 550. 组合框_排序列 then falls beyond the client width, while
// 按钮2's right edge stays inside it.
TEST_F(SavedState, WindowIsNarrowedToAnOuterWidthOf800KeepingItsHeight) {
  EXPECT_EQ(Window().OuterSize(), std::make_pair(800, 550));
  EXPECT_GE(Window().ControlPlace(control::组合框_排序列).left, Window().ClientWidth());  // outside the client area
  const auto button = Window().ControlPlace(control::按钮2);
  EXPECT_LE(button.left + button.width, Window().ClientWidth());
}

// The slot choice and every typed box must come back after Restart. Switching to slot 1 and back
// then shows that the title is stored per slot, not as one shared value.
TEST_F(SavedState, EverythingTypedAndTheChosenSlotSurviveARestart) {
  Click(control::单选框2);
  Type(control::宝贝标题, "abc");
  Type(control::编辑框3, "note");
  Type(control::宝贝标题1, "A");
  Controls().SetEditText(control::宝贝标题2, G("访客号"));
  Restart();
  EXPECT_EQ(CheckedSlots(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(Controls().EditText(control::宝贝标题), "abc");
  EXPECT_EQ(Controls().EditText(control::编辑框3), "note");
  EXPECT_EQ(Controls().EditText(control::宝贝标题1), "A");
  EXPECT_EQ(Controls().EditText(control::宝贝标题2), G("访客号"));
  Click(control::单选框1);
  EXPECT_EQ(Controls().EditText(control::宝贝标题), "");
  Click(control::单选框2);
  EXPECT_EQ(Controls().EditText(control::宝贝标题), "abc");
}

// Typing writes 标题1 for the current slot. Clicking slot 4, which has no stored title, clears the
// box and writes an empty 标题4 key, plus 配置1=4 for the choice.
TEST_F(SavedState, ClickingASlotWithoutATitleEmptiesTheTitleAndCreatesItsKey) {
  Type(control::宝贝标题, "one");
  Click(control::单选框4);
  EXPECT_EQ(Controls().EditText(control::宝贝标题), "");
  const Text settings = ReadBytes(SettingsFile());
  EXPECT_NE(settings.find(G("标题1=one\r\n标题4=\r\n")), std::string::npos) << settings;
  EXPECT_NE(settings.find(G("[配置]\r\n配置1=4\r\n")), std::string::npos) << settings;
}

// One loader case: the settings bytes written before the load, the expected check pattern of the
// four slots, and the title the box should show. The what field names the case in reports.
struct SlotCase {
  const char* what;
  const char* settings;
  std::vector<bool> checked;
  const char* title;
};

// Lets gtest print a case by its description instead of dumping the struct's bytes.
void PrintTo(const SlotCase& slotCase, std::ostream* out) { *out << slotCase.what; }

// Writes the case's settings bytes in BeforeLoad, so the start under test loads exactly them.
class ChosenSlot : public SavedState, public ::testing::WithParamInterface<SlotCase> {
 protected:
  void BeforeLoad() override { WriteBytes(SettingsFile(), G(GetParam().settings)); }
};

// Besides the loaded slot and title, this checks that loading itself rewrites neither the title
// keys nor the choice key.
TEST_P(ChosenSlot, LoadsTheChosenSlotsTitle) {
  EXPECT_EQ(CheckedSlots(), GetParam().checked);
  EXPECT_EQ(Controls().EditText(control::宝贝标题), G(GetParam().title));
  // The title keys are left as they were: the loader's setting of the title writes nothing.
  EXPECT_NE(ReadBytes(SettingsFile()).find(G("[标题]\r\n标题1=abc\r\n")), std::string::npos);
  // Nor is the choice: only a click writes it.
  EXPECT_EQ(ReadBytes(SettingsFile()).find(G("配置1=1")), std::string::npos);
}

// The cases trace how 配置1 is read. A 3 checks slot 3 and shows 标题3, or an empty title if that key
// is absent. An empty or missing value falls back to slot 1 and 标题1. A 5, beyond the four slots,
// checks no slot and shows no title.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChosenSlot,
    ::testing::Values(
        SlotCase{
            "digit 3", "[标题]\r\n标题1=abc\r\n标题3=xyz\r\n[配置]\r\n配置1=3\r\n", {false, false, true, false}, "xyz"},
        SlotCase{
            "digit without title", "[标题]\r\n标题1=abc\r\n[配置]\r\n配置1=3\r\n", {false, false, true, false}, ""},
        SlotCase{"empty value", "[标题]\r\n标题1=abc\r\n[配置]\r\n配置1=\r\n", {true, false, false, false}, "abc"},
        SlotCase{"no value", "[标题]\r\n标题1=abc\r\n", {true, false, false, false}, "abc"},
        SlotCase{"other value", "[标题]\r\n标题1=abc\r\n[配置]\r\n配置1=5\r\n", {false, false, false, false}, ""}),
    [](const auto& info) {
      // Test names may not contain spaces, so "digit without title" becomes digit_without_title.
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// With 配置1=x no slot is checked after Restart, so typing into the title leaves the file
// byte-for-byte unchanged. Only after slot 3 is clicked does typing write 标题3.
TEST_F(SavedState, WithNoSlotCheckedTypingSavesNoTitleUntilASlotIsClicked) {
  WriteBytes(SettingsFile(), G("[配置]\r\n配置1=x\r\n"));
  Restart();
  const Text before = ReadBytes(SettingsFile());
  Type(control::宝贝标题, "abc");
  EXPECT_EQ(ReadBytes(SettingsFile()), before);
  Click(control::单选框3);
  Type(control::宝贝标题, "d");
  EXPECT_NE(ReadBytes(SettingsFile()).find(G("标题3=d")), std::string::npos);
}

// A hand-edited file has a comment, spaces around '=', padded values, an unknown key, a blank
// line, a quoted value and a foreign section. It loads with trimmed values, and the quotes are
// dropped from the shown title. On rewrite, 备注1 and 备注5 lose their padding and the missing note
// keys go after the last key line of [备注]. Every other byte keeps its place.
TEST_F(SavedState, AWindowsSettingsFileLoadsAndKeepsEverythingElse) {
  const Text windowsFile =
      G("; 访客统计\r\n[备注]\r\n备注1 = 第一\r\n备注5=  A  \r\nunknown=1\r\n\r\n[标题]\r\n标题2=\"宝贝\"\r\n"
        "[配置]\r\n配置1=2\r\n[别的]\r\nx=y\r\n");
  WriteBytes(SettingsFile(), windowsFile);
  Restart();
  EXPECT_EQ(Controls().EditText(control::编辑框1), G("第一"));
  EXPECT_EQ(Controls().EditText(control::宝贝标题1), "A");
  EXPECT_EQ(Controls().EditText(control::宝贝标题), G("宝贝"));
  EXPECT_EQ(ReadBytes(SettingsFile()),
            G("; 访客统计\r\n[备注]\r\n备注1=第一\r\n备注5=A\r\nunknown=1\r\n备注2=\r\n备注3=\r\n备注4=\r\n"
              "备注6=\r\n\r\n[标题]\r\n标题2=\"宝贝\"\r\n[配置]\r\n配置1=2\r\n[别的]\r\nx=y\r\n"));
}

// The pasted text holds a no-break space and ends in CRLF. It is stored as the 数据1 value followed
// by one more CRLF, and two restarts show the box unchanged, so the load returns the value without
// that added line end.
TEST_F(SavedState, TheVisitorTextComesBackByteForByteAfterAnyNumberOfRestarts) {
  const Text pasted = G("第一行\u00A0 src\r\n第二行\r\n");
  Controls().SetEditText(control::编辑框5, pasted);
  Restart();
  EXPECT_EQ(ReadBytes(VisitorFile()), Concat(G("[数据]\r\n数据1="), pasted, "\r\n"));
  EXPECT_EQ(Controls().EditText(control::编辑框5), pasted);
  Restart();
  EXPECT_EQ(Controls().EditText(control::编辑框5), pasted);
}

// Clicking 按钮3 deletes the visitor file at once and empties the box. After the following restart
// the file holds an empty 数据1 key.
TEST_F(SavedState, ClearDeletesTheFileAtOnceAndTheNextStartShowsAnEmptyBox) {
  Controls().SetEditText(control::编辑框5, "x");
  Restart();
  ASSERT_TRUE(std::filesystem::exists(VisitorFile()));
  Click(control::按钮3);
  EXPECT_FALSE(std::filesystem::exists(VisitorFile()));
  EXPECT_EQ(Controls().EditText(control::编辑框5), "");
  Restart();
  EXPECT_EQ(ReadBytes(VisitorFile()), G("[数据]\r\n数据1=\r\n"));
  EXPECT_EQ(Controls().EditText(control::编辑框5), "");
}

// Three endings are tried: Escape in the title box, a window close, and a destroy from the
// program. Each runs on a freshly started window with a distinct text, so a file left by an
// earlier ending cannot pass the check.
TEST_F(SavedState, EveryWayOfEndingSavesTheVisitorText) {
  const std::function<void()> endings[] = {
      [&] { Window().PressKey(control::宝贝标题, Key::Escape); },
      [&] { Window().Close(); },      // the close box, Alt+F4 and the system menu
      [&] { Controls().Destroy(); },  // the program's own request
  };
  // run numbers the texts "ending 0", "ending 1" and "ending 2".
  int run = 0;
  for (const auto& end : endings) {
    const Text text = Concat("ending ", IntegerToText(run++));
    Controls().SetEditText(control::编辑框5, text);
    end();
    // The file is read only once the window is gone, since the expected bytes belong to that
    // shutdown.
    ASSERT_TRUE(Window().WaitUntil([&] { return Window().IsGone(); }));
    EXPECT_EQ(ReadBytes(VisitorFile()), Concat(G("[数据]\r\n数据1="), text, "\r\n"));
    // Workers are stopped before Start, so the next ending begins on a fresh window.
    StopWorkers();
    Start();
  }
}

// The close must take at least 500 ms. The posted append lands in the file after "early ", so the
// saved text is read only after that wait has let events run.
TEST_F(SavedState, TheSaveWaitsWhileEventsGoOnAndWritesTheTextAfterTheWait) {
  Window().Post([&] { Controls().AppendEditText(control::编辑框5, "late"); });
  const auto started = std::chrono::steady_clock::now();
  Controls().SetEditText(control::编辑框5, "early ");
  Window().Close();
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
  EXPECT_EQ(ReadBytes(VisitorFile()), G("[数据]\r\n数据1=early late\r\n"));
}

// The window's operations, with the user's click on slot 2 landing right after the loader
// has set the last note: between two of the loader's operations, as a real click would,
// whatever the loader does next.
class ClickBetweenLoaderOperations : public ControlOperations {
 public:
  // Forwards every operation to the real controls. The only added behaviour is one click on slot
  // 2, owed once 宝贝标题2 has been set.
  explicit ClickBetweenLoaderOperations(WindowDriver& window) : window_(window), controls_(window.Controls()) {}

  Text EditText(ControlName box) override { return controls_.EditText(box); }
  SharedUnicode EditTextUnicode(ControlName box) override { return controls_.EditTextUnicode(box); }
  // The box is set before the click is marked due, so the click comes before whatever loader
  // operation follows, not before this one.
  void SetEditText(ControlName box, const Text& text) override {
    ClickIfDue();
    controls_.SetEditText(box, text);
    // The flag stays set until ClickIfDue consumes it, so further sets of 宝贝标题2 before then add no
    // second click.
    clickDue_ = clickDue_ || box == control::宝贝标题2;
  }
  void AppendEditText(ControlName box, const Text& text) override { controls_.AppendEditText(box, text); }
  bool SetEditTextUnicode(ControlName box, std::u16string text) override {
    ClickIfDue();
    return controls_.SetEditTextUnicode(box, std::move(text));
  }
  bool IsChecked(ControlName button) override { return controls_.IsChecked(button); }
  void Check(ControlName button) override {
    ClickIfDue();
    controls_.Check(button);
  }
  int CurrentSelection(ControlName list) override { return controls_.CurrentSelection(list); }
  void SetLabelText(ControlName label, const Text& text) override { controls_.SetLabelText(label, text); }
  void SetCaption(const Text& caption) override { controls_.SetCaption(caption); }
  void SetOuterWidth(int width) override { controls_.SetOuterWidth(width); }
  void Destroy() override { controls_.Destroy(); }
  int AppendRow(ControlName list) override { return controls_.AppendRow(list); }
  void AppendNumberedRows(ControlName list, PieceRows&& rows) override {
    controls_.AppendNumberedRows(list, std::move(rows));
  }
  void SetCellText(ControlName list, int row, int column, const Text& text) override {
    controls_.SetCellText(list, row, column, text);
  }
  Text CellText(ControlName list, int row, int column) override { return controls_.CellText(list, row, column); }
  ColumnCells ColumnSnapshot(ControlName list, int column) override { return controls_.ColumnSnapshot(list, column); }
  int RowCount(ControlName list) override { return controls_.RowCount(list); }
  void DeleteAllRows(ControlName list) override { controls_.DeleteAllRows(list); }
  void SetItemData(ControlName list, int row, std::uint32_t data) override { controls_.SetItemData(list, row, data); }
  void SortRows(ControlName list, std::intptr_t sortValue, const RowComparison& compare) override {
    controls_.SortRows(list, sortValue, compare);
  }
  void SubItemHitTest(ControlName list, HitTestRecord& record) override { controls_.SubItemHitTest(list, record); }
  // Like SetEditText, SetEditTextUnicode, Check and PostAsOneOperation, this first delivers any
  // due click, so the click lands between two loader operations.
  bool RunAsOneOperation(const std::function<void()>& operations) override {
    ClickIfDue();
    return controls_.RunAsOneOperation(operations);
  }
  bool PostAsOneOperation(std::function<void()> operations) override {
    ClickIfDue();
    return controls_.PostAsOneOperation(std::move(operations));
  }
  void ProcessPendingEvents() override { controls_.ProcessPendingEvents(); }

 private:
  // std::exchange reads and clears the flag in one step, so each due mark yields at most one
  // click. The click runs as an operation of its own, separate from the loader's.
  void ClickIfDue() {
    if (std::exchange(clickDue_, false)) controls_.RunAsOneOperation([this] { window_.Click(control::单选框2); });
  }
  WindowDriver& window_;
  ControlOperations& controls_;
  bool clickDue_ = false;
};

// Runs LoadSavedState on its own thread and injects the click after the notes. The file says
// 配置1=1, but the click on slot 2 must win: slot 2 stays checked and shows 第二, both titles stay in
// the file, and the choice is saved as 2.
TEST_F(SavedState, ASlotClickedWhileTheLoaderRunsKeepsItsTitleAndStaysChosen) {
  WriteBytes(SettingsFile(), G("[配置]\r\n配置1=1\r\n[标题]\r\n标题1=第一\r\n标题2=第二\r\n"));
  Window().ClearRadioButtons();  // as at the start: no slot checked
  ClickBetweenLoaderOperations controls(Window());
  VisitorTextState state;
  SettingsWrites writes(SettingsFile());
  // Set through the controls only after LoadSavedState returns, so the wait ends only when the
  // loader has finished.
  bool done = false;
  std::thread loader([&] {
    LoadSavedState(controls, runDirectory_.path(), writes, state, [](const Text&) {});
    controls.RunAsOneOperation([&] { done = true; });
  });
  EXPECT_TRUE(Window().WaitUntil([&] { return done; }));
  // Joined only after the wait, so the loader's operations could run while the test thread waited.
  loader.join();
  EXPECT_EQ(CheckedSlots(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(Controls().EditText(control::宝贝标题), G("第二"));
  EXPECT_EQ(ReadProfileText(SettingsFile(), G("标题"), G("标题1")), G("第一"));
  EXPECT_EQ(ReadProfileText(SettingsFile(), G("标题"), G("标题2")), G("第二"));
  EXPECT_EQ(ReadProfileText(SettingsFile(), G("配置"), G("配置1")), "2");
}

// What saves killed in an earlier run left beside the two files.
class LeftoversOfKilledSaves : public SavedState {
 protected:
  // Writes two partial temp files named after 配置.ini and 实时访客.ini, plus one whose name only
  // resembles the pattern. The start must delete the first two and keep the third.
  void BeforeLoad() override {
    WriteBytes(SettingsFile(), G("[备注]\r\n备注1=x\r\n"));
    for (const auto* name : {u8"配置.ini.tmp-4000000-0", u8"实时访客.ini.tmp-4000001-7"})
      WriteBytes(runDirectory_.path() / std::filesystem::path(name), "partial");
    WriteBytes(runDirectory_.path() / "notes.tmp-1-1", "not ours");
  }
};

// Only notes.tmp-1-1 and 配置.ini may remain, so the start also left no visitor file.
TEST_F(LeftoversOfKilledSaves, AreGoneAfterTheStartAndNothingElseIs) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(runDirectory_.path()))
    names.push_back(entry.path().filename().string());
  // directory_iterator yields entries in no set order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"notes.tmp-1-1", "配置.ini"}));
}

class ReadOnlyVisitorFile : public SavedState {
 protected:
  // Lays down an owner-read-only visitor file whose bytes are not in the [数据] form.
  void BeforeLoad() override {
    WriteBytes(VisitorFile(), "kept");
    std::filesystem::permissions(VisitorFile(), std::filesystem::perms::owner_read);
  }
};

// The file cannot be opened for writing, so the box loads empty. Neither 按钮3's delete nor the
// shutdown save changes the stored "kept".
TEST_F(ReadOnlyVisitorFile, LoadsAsEmptyAndSurvivesTheShutdownUnchanged) {
  EXPECT_EQ(Controls().EditText(control::编辑框5), "");
  Controls().SetEditText(control::编辑框5, "typed");
  Click(control::按钮3);
  Window().Close();
  EXPECT_EQ(ReadBytes(VisitorFile()), "kept");
}

// Calls WriteVisitorText directly with a state that never loaded. It reports FileFault::None and
// leaves the stored bytes alone, so a shutdown before the load cannot replace them with an empty
// box.
TEST_F(SavedState, AShutdownBeforeTheTextWasLoadedLeavesTheFileAsItIs) {
  WriteBytes(VisitorFile(), "stored text");
  VisitorTextState notYetLoaded;
  EXPECT_EQ(WriteVisitorText(Controls(), runDirectory_.path(), notYetLoaded), FileFault::None);
  EXPECT_EQ(ReadBytes(VisitorFile()), "stored text");
}

}  // namespace

namespace {

using Delay = Scenario;

// Each case expects the fake clock to end exactly at its atLeast: 60 ms for a duration of 60 with
// no unit or unit 0, 35 ms for 5 with unit 7, 1000 ms for 1 with unit 1, and none for a zero or
// missing duration.
TEST_F(Delay, WaitsTheUnitsTimeWhileEventsGoOn) {
  const struct {
    std::optional<std::int32_t> duration;
    std::optional<std::int64_t> unit;
    std::chrono::milliseconds atLeast;
  } cases[] = {
      {60, std::nullopt, std::chrono::milliseconds(60)},
      {60, 0, std::chrono::milliseconds(60)},
      {5, 7, std::chrono::milliseconds(35)},  // 7 ms per unit
      {1, 1, std::chrono::milliseconds(1000)},
      {0, 1, std::chrono::milliseconds(0)},
      {std::nullopt, 1, std::chrono::milliseconds(0)},
  };
  for (const auto& c : cases) {
    // A clock that moves only by the wait's own sleeps, each noted with the events seen
    // before it.
    DelayClock::TimePoint now{};
    std::vector<DelayClock::Duration> sleeps;
    int posted = 0;
    // Each sleep advances now by its span and posts one event, so the count of posted events must
    // equal the number of sleeps.
    const DelayClock clock{[&] { return now; },
                           [&](DelayClock::Duration span) {
                             sleeps.push_back(span);
                             now += span;
                             Window().Post([&] { ++posted; });  // an event arriving during the sleep
                           }};
    bool ranMeanwhile = false;
    Window().Post([&] { ranMeanwhile = true; });
    EXPECT_TRUE(PumpingDelay(Controls(), c.duration, c.unit, clock));
    // Equality rather than a lower bound: the wait may not overshoot its target with a final
    // sleep.
    EXPECT_EQ(now, DelayClock::TimePoint{} + c.atLeast);
    for (const auto span : sleeps) EXPECT_LE(span, std::chrono::milliseconds(2));  // events taken often
    EXPECT_TRUE(ranMeanwhile);                           // events are processed even by a wait that ends at once
    EXPECT_EQ(posted, static_cast<int>(sleeps.size()));  // and once more after every sleep
  }
}

}  // namespace

namespace {

using namespace std::string_literals;

// One malformed settings file, with the note 编辑框1 should show after loading it.
struct OddSettings {
  const char* name;
  std::string content;
  std::string note1;  // what 编辑框1 shows after the start
};

void PrintTo(const OddSettings& odd, std::ostream* out) { *out << odd.name; }

class OddSettingsFile : public Scenario, public ::testing::WithParamInterface<OddSettings> {
 protected:
  // Writes the raw bytes unconverted, so every odd byte reaches the loader as given.
  void BeforeLoad() override { WriteBytes(SettingsFile(), GetParam().content); }
};

// Only a prefix is compared, so the program may append keys but may not rewrite or drop anything
// it could not parse.
TEST_P(OddSettingsFile, LoadsWithoutLosingAByteOfIt) {
  EXPECT_EQ(Window().Caption(), G("加载完成"));
  EXPECT_EQ(Controls().EditText(control::编辑框1), GetParam().note1);
  const std::string after = ReadBytes(SettingsFile());
  // Every byte of the file is still there: only the missing note keys were added at its end.
  EXPECT_EQ(after.substr(0, GetParam().content.size()), GetParam().content);
}

// The cases cover bytes invalid in the code page, embedded NULs (kept by the s suffix, which a
// plain literal would cut), UTF-8 and UTF-16 byte order marks, and a 5 MiB value. The last case is
// a final note line without CRLF, the only case whose note loads.
INSTANTIATE_TEST_SUITE_P(
    Content, OddSettingsFile,
    ::testing::Values(OddSettings{"invalid_code_page_bytes", "\x80\xFF\xFE\x81\r\n[\xFF]\r\n\xFF=\xFE\r\n", ""},
                      OddSettings{"nul_bytes", "[x]\r\na=\0b\r\n\0\0\r\n"s, ""},
                      OddSettings{"utf8_byte_order_mark", "\xEF\xBB\xBF[x]\r\ny=1\r\n", ""},
                      OddSettings{"utf16_byte_order_mark", "\xFF\xFE[\0x\0]\0\r\0\n\0"s, ""},
                      OddSettings{"megabyte_line", "[x]\r\nlong=" + std::string(5 * 1024 * 1024, 'a') + "\r\n", ""},
                      OddSettings{"note_without_line_break", FromUtf8("[备注]\r\n备注1=末行"), FromUtf8("末行")}),
    [](const auto& info) { return std::string(info.param.name); });

// Mounts a 1 MiB file system over the run directory, writes both files with old contents, then
// makes it read-only. If mounting fails, BeforeLoad returns early and each test skips.
class ReadOnlyRunDirectory : public Scenario {
 protected:
  void BeforeLoad() override {
    small_ = std::make_unique<SmallFileSystem>(runDirectory_.path(), 1024 * 1024);
    if (!small_->Mounted()) return;
    WriteBytes(SettingsFile(), G("[备注]\r\n备注1=旧\r\n"));
    WriteBytes(VisitorFile(), G("[数据]\r\n数据1=旧文本\r\n"));
    small_->MakeReadOnly();
  }
  // The window is destroyed before the mount goes, so no shutdown save runs against an unmounted
  // directory.
  void TearDown() override {
    window_.reset();
    small_.reset();  // unmounted before the run directory is removed
  }
  std::unique_ptr<SmallFileSystem> small_;
};

// The visitor box loaded empty and nothing else was edited, so closing shows no retry question and
// both files keep their old bytes.
TEST_F(ReadOnlyRunDirectory, AnUntouchedTextClosesSilentlyAndChangesNoFile) {
  if (!small_->Mounted()) GTEST_SKIP() << "mounting a file system is not permitted here";
  EXPECT_EQ(Controls().EditText(control::编辑框1), G("旧"));
  EXPECT_EQ(Controls().EditText(control::编辑框5), "");  // it cannot be opened for writing
  Window().AnswerRetryQuestions({false});
  Window().Close();
  EXPECT_TRUE(Window().IsGone());
  EXPECT_EQ(Window().RetryQuestions().shown, 0);
  EXPECT_EQ(ReadBytes(SettingsFile()), G("[备注]\r\n备注1=旧\r\n"));
  EXPECT_EQ(ReadBytes(VisitorFile()), G("[数据]\r\n数据1=旧文本\r\n"));
}

// A note, the slot and the visitor text all change, and none can be saved. The first question is
// answered retry, which fails again; the second is cancelled and the window closes. The question
// names both files and the read-only cause, and neither file changes.
TEST_F(ReadOnlyRunDirectory, WhatCannotBeSavedIsToldAndTriedAgainUntilTheUserCancels) {
  if (!small_->Mounted()) GTEST_SKIP() << "mounting a file system is not permitted here";
  Type(control::编辑框2, "typed");
  Click(control::单选框3);
  Controls().SetEditText(control::编辑框5, "new");
  Window().AnswerRetryQuestions({true, false});
  Window().Close();
  EXPECT_TRUE(Window().IsGone());
  const auto question = Window().RetryQuestions();
  EXPECT_EQ(question.shown, 2);  // 重试, then 取消
  EXPECT_EQ(question.title, G("信息："));
  EXPECT_NE(question.retryButton.find(G("重试")), std::string::npos);
  EXPECT_NE(question.cancelButton.find(G("取消")), std::string::npos);
  EXPECT_TRUE(question.retryIsDefault);
  for (const char* named : {"实时访客.ini", "配置.ini", "只读"})
    EXPECT_NE(question.text.find(G(named)), std::string::npos) << named;
  EXPECT_EQ(ReadBytes(SettingsFile()), G("[备注]\r\n备注1=旧\r\n"));
  EXPECT_EQ(ReadBytes(VisitorFile()), G("[数据]\r\n数据1=旧文本\r\n"));
}

}  // namespace

namespace {

// A 256 KiB mount holding an old visitor file, too small for the 400 KiB text the test types.
class FullDisk : public Scenario {
 protected:
  void BeforeLoad() override {
    small_ = std::make_unique<SmallFileSystem>(runDirectory_.path(), 256 * 1024);
    if (small_->Mounted()) WriteBytes(VisitorFile(), G("[数据]\r\n数据1=旧文本\r\n"));
  }
  void TearDown() override {
    window_.reset();
    small_.reset();
  }
  std::unique_ptr<SmallFileSystem> small_;
};

// One question mentions the full disk. Cancelling ends the program, and the old visitor file must
// remain byte-for-byte whole.
TEST_F(FullDisk, ATextThatDoesNotFitIsToldAndTheOldFileStaysWhole) {
  if (!small_->Mounted()) GTEST_SKIP() << "mounting a file system is not permitted here";
  Controls().SetEditText(control::编辑框5, Text(400 * 1024, 'x'));
  Window().AnswerRetryQuestions({false});
  Window().Close();
  ASSERT_TRUE(Window().IsGone());
  EXPECT_EQ(Window().RetryQuestions().shown, 1);
  EXPECT_NE(Window().RetryQuestions().text.find(G("磁盘空间已满")), std::string::npos);
  EXPECT_EQ(ReadBytes(VisitorFile()), G("[数据]\r\n数据1=旧文本\r\n"));
}

}  // namespace

namespace {

// Marks the stored visitor file immutable before the load. Where the platform ignores this, the
// file stays writable and the test skips.
class ImmutableVisitorFile : public Scenario {
 protected:
  void BeforeLoad() override {
    WriteBytes(VisitorFile(), kStored);
    immutable_.Set();
  }
  const Text kStored = G("[数据]\r\n数据1=旧文本\r\n");
  ImmutableFile immutable_{VisitorFile()};
};

TEST_F(ImmutableVisitorFile, ANewTextThatCannotReplaceItIsToldAndTheFileStays) {
  // A writable file loads its text, as the read-only cases show it would not otherwise, so 旧文本 in
  // the box means immutability did not take effect.
  if (Controls().EditText(control::编辑框5) == G("旧文本")) GTEST_SKIP() << "no immutable files here";
  Window().AnswerRetryQuestions({false});
  Controls().SetEditText(control::编辑框5, G("新文本"));
  Window().Close();
  ASSERT_TRUE(Window().IsGone());
  EXPECT_EQ(Window().RetryQuestions().shown, 1);
  EXPECT_NE(Window().RetryQuestions().text.find(G("只读")), std::string::npos);
  EXPECT_EQ(ReadBytes(VisitorFile()), kStored);
}

}  // namespace

}  // namespace vt
