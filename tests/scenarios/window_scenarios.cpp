// The window definition and the rules of its events, on whichever window the driver drives.
#include <array>

#include "platform/profile_file.h"
#include "scenarios/scenario.h"
#include "shell/control_table.h"

namespace vt {

namespace {

// The text a control shows at creation: a button's caption, a drop-down list's chosen item,
// a list's column titles.
Text TextAtCreation(const ControlDefinition& definition) {
  // A drop-down list shows the item its definition marks as chosen, so selectedItem must index an
  // existing entry of items.
  if (definition.kind == ControlKind::DropDownList)
    return G(definition.items[static_cast<std::size_t>(definition.selectedItem)]);
  // The titles are built for every kind: columns "a" and "b" give "a|b", the first title getting
  // no separator because titles is still empty when it is added.
  Text titles;
  for (const ListColumn& column : definition.columns) titles += Concat(titles.empty() ? "" : "|", G(column.title));
  // Only a report list shows the joined titles; any other kind shows its definition's own text,
  // and whatever titles were built for it go unused.
  return definition.kind == ControlKind::ReportList ? titles : G(definition.text);
}

using WindowDefinition = Scenario;

// Each table entry is checked against the driver's view of the real control, so a control that is
// moved, resized or relabelled must change the table too.
TEST_F(WindowDefinition, EveryControlStandsInItsPlaceShowingItsText) {
  for (const ControlDefinition& definition : ControlTable()) {
    EXPECT_EQ(Window().ControlPlace(definition.name),
              (WindowDriver::Place{definition.left, definition.top, definition.width, definition.height}))
        << definition.name;
    EXPECT_EQ(Window().ShownText(definition.name), TextAtCreation(definition)) << definition.name;
  }
  // Apart from the table, the program's own reading of the two drop-downs' selections is checked:
  // 0 for 组合框_排序列 and 1 for 组合框_升降序.
  EXPECT_EQ(Controls().CurrentSelection(control::组合框_排序列), 0);
  EXPECT_EQ(Controls().CurrentSelection(control::组合框_升降序), 1);
}

TEST_F(WindowDefinition, TabVisitsTheControlsFromTheLastToTheFirstAndWraps) {
  std::vector<Text> expected;  // the table from #22 back to #1, without the label
  const auto& table = ControlTable();
  for (auto definition = table.rbegin(); definition != table.rend(); ++definition)
    if (definition->kind != ControlKind::TransparentLabel) expected.push_back(Text(definition->name));
  // With N controls that take focus, expected holds N+1 names, the last repeating the first to
  // show the wrap.
  expected.push_back(expected.front());  // wrapped round to #22

  // forward's first entry is compared with the table's last non-label control, so 超级列表框1 must be
  // that control.
  Window().Focus(control::超级列表框1);
  std::vector<Text> forward;
  // Each pass records the focus before pressing Tab, so the final press moves focus one past the
  // wrap, onto the second name in expected.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    forward.push_back(Window().FocusedControl());
    Window().PressTab(false);
  }
  EXPECT_EQ(forward, expected);

  std::vector<Text> backward;
  // From that second name, the first Shift+Tab returns to 超级列表框1 and the next two wrap backwards
  // onto the table's first two non-label controls, 组合框_排序列 and then 组合框_升降序.
  for (int i = 0; i < 3; ++i) {
    Window().PressTab(true);
    backward.push_back(Window().FocusedControl());
  }
  EXPECT_EQ(backward, (std::vector<Text>{"超级列表框1", "组合框_排序列", "组合框_升降序"}));
}

using ControlEvents = Scenario;

TEST_F(ControlEvents, ProgramSetTextRaisesTextChangedExactlyOnceEvenWhenUnchanged) {
  int raised = 0;
  Text seen;
  // The listener reads the control during the event, which shows that the new text is already in
  // place when TextChanged is raised.
  Window().Listen(control::宝贝标题, WindowEvent::TextChanged, [&](const PointerPress&) {
    ++raised;
    seen = Window().ShownText(control::宝贝标题);  // the new text is already in place
  });
  Controls().SetEditText(control::宝贝标题, "abc");
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(seen, "abc");
  // Setting the same text again still raises the event, so a handler cannot rely on TextChanged to
  // mean a real change.
  Controls().SetEditText(control::宝贝标题, "abc");
  EXPECT_EQ(raised, 2);
  Controls().SetEditText(control::宝贝标题, "");
  EXPECT_EQ(raised, 3);
  Type(control::宝贝标题, "x");
  EXPECT_EQ(raised, 4);
  EXPECT_EQ(Controls().EditText(control::宝贝标题), "x");
}

TEST_F(ControlEvents, APasteIntoAOneLineBoxKeepsWhatComesBeforeItsFirstLineBreak) {
  const struct {
    const char* pasted;
    const char* kept;
  } cases[] = {
      {"来源：\r\n", "来源："},
      {"来源：\n[配置]\n配置1=9", "来源："},
      {"来源：\r[标题]\r\n标题2=x", "来源："},
      {"\r\n第二行", ""},
      {"一行", "一行"},
  };
  // The same five cases run on each of the three one-line boxes, and every box gets its own
  // listener.
  for (ControlName box : {control::宝贝标题, control::宝贝标题1, control::编辑框1}) {
    int raised = 0;
    Window().Listen(box, WindowEvent::TextChanged, [&](const PointerPress&) { ++raised; });
    for (const auto& c : cases) {
      // SetEditText raises TextChanged once itself, so the count is reset afterwards and only the
      // paste is counted.
      Controls().SetEditText(box, "AB");
      raised = 0;
      Window().SetClipboard(G(c.pasted));
      Window().Paste(box, 1);
      // The paste goes in at 1, between A and B: "来源：\n[配置]\n配置1=9" leaves "A来源：B", and "\r\n第二行"
      // leaves "AB" with no event.
      const Text kept = Concat("A", G(c.kept), "B");
      EXPECT_EQ(Controls().EditText(box), kept) << box << " " << c.pasted;
      EXPECT_EQ(raised, *c.kept ? 1 : 0) << box << " " << c.pasted;  // a paste of nothing changes nothing
      // The settings file must already hold the kept value on a line ending in CRLF, while the "9"
      // and "x" from past the break and a 配置 section must be absent, so the cut lines never reach
      // the profile as entries.
      const Text file = ReadBytes(SettingsFile());
      EXPECT_NE(file.find(Concat("=", kept, "\r\n")), std::string::npos) << box << " " << c.pasted;
      EXPECT_EQ(file.find("9"), std::string::npos) << file;
      EXPECT_EQ(file.find("x"), std::string::npos) << file;
      EXPECT_EQ(ReadProfileText(SettingsFile(), G("配置"), G("配置1")), "");  // no section of its own
    }
  }
  // Text the program sets is cut at its first line break in the same way.
  Controls().SetEditText(control::宝贝标题, G("设置\r\n的"));
  EXPECT_EQ(Controls().EditText(control::宝贝标题), G("设置"));
}

TEST_F(ControlEvents, RadioButtonsClickOnlyForTheUserAndMoveTheCheckFirst) {
  int clicks2 = 0;
  bool threeCheckedAlone = false;
  Window().Listen(control::单选框2, WindowEvent::Clicked, [&](const PointerPress&) { ++clicks2; });
  Window().Listen(control::单选框3, WindowEvent::Clicked, [&](const PointerPress&) {
    threeCheckedAlone = Controls().IsChecked(control::单选框3) && !Controls().IsChecked(control::单选框2);
  });
  // A check made by the program raises no Clicked event, so handlers on a radio button run only
  // for the user.
  Controls().Check(control::单选框2);
  EXPECT_TRUE(Controls().IsChecked(control::单选框2));
  EXPECT_EQ(clicks2, 0);
  Click(control::单选框3);
  // The listener on 单选框3 found it checked and 单选框2 cleared, so the check has moved before the
  // click handler runs.
  EXPECT_TRUE(threeCheckedAlone);
}

TEST_F(ControlEvents, LeftPressOnAListComesFromItsOwnAreaAndStillSelects) {
  for (int i = 0; i < 2; ++i) Controls().AppendRow(control::超级列表框2);
  std::vector<std::array<int, 3>> presses;
  Window().Listen(control::超级列表框2, WindowEvent::LeftMousePressed, [&](const PointerPress& press) {
    presses.push_back({press.x, press.y, press.keyState});
  });
  // The point and key state reach the listener unchanged: (20, 300) with 2 arrives as {20, 300,
  // 2}.
  Window().PressList(control::超级列表框2, 20, 300, 2);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0], (std::array<int, 3>{20, 300, 2}));
  HitTestRecord record{20, 300, 0, 0, 0};
  // With only two rows, (20, 300) hits no row, so the hit test reports item -1.
  Controls().SubItemHitTest(control::超级列表框2, record);
  EXPECT_EQ(record.item, -1);

  Window().PressListHeader(control::超级列表框2, 10, 5);
  EXPECT_EQ(presses.size(), 1u);  // the header is not the list's own area

  const auto secondRow = Window().CellPoint(control::超级列表框2, 1, 0);
  // A press inside row 1 is delivered to the listener and still selects the row, so listening does
  // not stop the list's own handling.
  Window().PressList(control::超级列表框2, 60, secondRow.second);
  EXPECT_EQ(presses.size(), 2u);
  EXPECT_EQ(Window().SelectedRow(control::超级列表框2), 1);
}

TEST_F(ControlEvents, MissingCellsReadAsEmptyText) {
  const int row = Controls().AppendRow(control::超级列表框1);
  EXPECT_EQ(row, 0);
  Controls().SetCellText(control::超级列表框1, 0, 3, "x");
  EXPECT_EQ(Cell(control::超级列表框1, 0, 3), "x");
  // Row -1, column 4 (one past column 3, which is written above) and row 1 (past the only row) all
  // read as empty text rather than failing.
  EXPECT_EQ(Cell(control::超级列表框1, -1, 0), "");
  EXPECT_EQ(Cell(control::超级列表框1, 0, 4), "");
  EXPECT_EQ(Cell(control::超级列表框1, 1, 0), "");
}

TEST_F(ControlEvents, EnterBreaksALineInTheVisitorBoxAndEscapeClosesTheWindow) {
  bool saved = false;
  // The listener runs before the window is gone, so saved records that handlers of the destroy
  // event can still reach the window.
  Window().Listen(kMainWindow, WindowEvent::WillBeDestroyed, [&](const PointerPress&) { saved = !Window().IsGone(); });
  Type(control::编辑框5, "a");
  // Return in 编辑框5 puts a CRLF into the box, giving "a\r\nb", and neither closes the window nor
  // activates a button.
  Window().PressKey(control::编辑框5, Key::Return);
  Type(control::编辑框5, "b");
  EXPECT_EQ(Controls().EditText(control::编辑框5), "a\r\nb");
  EXPECT_FALSE(Window().IsGone());
  Window().PressKey(control::编辑框5, Key::Escape);
  EXPECT_TRUE(Window().IsGone());
  EXPECT_TRUE(saved);
  EXPECT_FALSE(Window().IsVisible());
}

TEST_F(ControlEvents, EscapeInAnOpenDropDownListClosesOnlyTheList) {
  // Both drop-downs behave alike: the first Escape only closes the open list.
  for (ControlName name : {control::组合框_升降序, control::组合框_排序列}) {
    Window().OpenDropDown(name);
    ASSERT_TRUE(Window().DropDownIsOpen()) << name;
    Window().PressKey(name, Key::Escape);
    EXPECT_FALSE(Window().IsGone()) << name;
    EXPECT_FALSE(Window().DropDownIsOpen()) << name;
  }
  // With no list open, the same key closes the window.
  Window().PressKey(control::组合框_升降序, Key::Escape);
  EXPECT_TRUE(Window().IsGone());
}

TEST_F(ControlEvents, ALongAppendGoesIntoTheVisitorBoxInPiecesAndReadsBackWholeAllAlong) {
  const Text text = LongVisitorText();
  Controls().SetEditText(control::编辑框5, text);  // a text the program sets is in at once
  EXPECT_TRUE(Controls().EditText(control::编辑框5) == text);
  // Only the append goes in a piece at a time; reading the box still returns the whole text,
  // including the "tail" appended while filling goes on.
  Controls().AppendEditText(control::编辑框5, text);
  EXPECT_TRUE(Window().BoxIsFilling());
  Controls().AppendEditText(control::编辑框5, "tail");
  EXPECT_TRUE(Controls().EditText(control::编辑框5) == Concat(text, text, "tail"));
  // Once filling has ended, the control itself shows the same text, and the caret is at its end.
  ASSERT_TRUE(Window().WaitUntil([&] { return !Window().BoxIsFilling(); }));
  EXPECT_TRUE(Window().ShownText(control::编辑框5) == Concat(text, text, "tail"));
  // The user's edit after it; the caret was left at the end.
  Type(control::编辑框5, "y");
  EXPECT_TRUE(Controls().EditText(control::编辑框5) == Concat(text, text, "taily"));
}

TEST_F(ControlEvents, AWorkersOperationsWaitForTheWindowThreadAndAreDroppedOnceItIsGone) {
  Text seen;
  std::atomic<bool> done{false};
  Controls().SetEditText(control::宝贝标题, "kept");
  StartWorker([&] {
    seen = Controls().EditText(control::宝贝标题);
    done = true;
  });
  // WaitUntil takes the window's events, which lets the worker's read run on the window's thread
  // and hand back "kept".
  ASSERT_TRUE(Window().WaitUntil([&] { return done.load(); }));
  EXPECT_EQ(seen, "kept");

  Window().Close();
  ASSERT_TRUE(Window().IsGone());
  done = false;
  // After the close each operation returns at once without effect: the read gives "", the new text
  // and the new row never show.
  StartWorker([&] {
    Controls().SetEditText(control::宝贝标题, "late");
    seen = Controls().EditText(control::宝贝标题);
    Controls().AppendRow(control::超级列表框1);
    done = true;
  });
  // Not a single event is processed: the worker must not wait for the window's thread.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // This polls with a sleep rather than WaitUntil, so no window event is taken while the worker
  // finishes.
  while (!done && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(done);
  EXPECT_EQ(seen, "");
  EXPECT_EQ(Window().ShownText(control::宝贝标题), "kept");
  EXPECT_EQ(Window().RowsShown(control::超级列表框1), 0);
}

}  // namespace

}  // namespace vt
