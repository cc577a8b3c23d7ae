/*
 * Checks the Qt main window directly through its widgets, beside what scenarios see through the
 * driver. It covers whether each named direct child matches the control table's name and kind in
 * reverse creation order, whether overlapping controls stack as listed, the frame flags and
 * initial look, and whether the visitor box's kept copy of its text equals its Scintilla document
 * after many kinds of edit. QtWindow finds the visible top-level widget named MainWindow and looks
 * up its children by control name. ActsAs maps each ControlKind to the Qt class, and the one
 * setting, that gives that behaviour.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <Scintilla.h>

#include "qt/application.h"
#include "qt/qt_text.h"
#include "qt/visitor_box_widget.h"
#include "qt/widgets.h"
#include "scenarios/scenario.h"
#include "shell/box_bytes.h"

namespace vt {

namespace {

// What a user meets in a control of each kind: the toolkit's widget that gives its behaviour,
// and how that widget is set up.
bool ActsAs(ControlKind kind, QWidget* widget) {
  // Only the class and one setting are checked, not an exact class name: a non-editable QComboBox
  // counts as a drop-down list, a non-checkable QPushButton as a push button, and a QLabel that
  // does not fill its background as a transparent label.
  switch (kind) {
    case ControlKind::DropDownList: {
      const auto* list = qobject_cast<QComboBox*>(widget);
      return list && !list->isEditable();
    }
    case ControlKind::PushButton: {
      const auto* button = qobject_cast<QPushButton*>(widget);
      return button && !button->isCheckable();
    }
    case ControlKind::TransparentLabel:
      return qobject_cast<QLabel*>(widget) && !widget->autoFillBackground();
    case ControlKind::LineEdit:
      return qobject_cast<QLineEdit*>(widget) != nullptr;
    case ControlKind::MultiLineEdit:
      return qobject_cast<ScintillaEditBase*>(widget) != nullptr;
    case ControlKind::RadioButton:
      return qobject_cast<QRadioButton*>(widget) != nullptr;
    case ControlKind::ReportList:
      return qobject_cast<QTableView*>(widget) != nullptr;
  }
  // Reached only for a kind value outside the enumerators handled above.
  return false;
}

// The Qt window itself, beside what the scenarios see through the driver.
class QtWindow : public Scenario {
 protected:
  // Searches every top-level widget, since message boxes and popups are top level too; the window
  // must be both named MainWindow and visible.
  QWidget& Main() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == "MainWindow" && window->isVisible()) return *window;
    // The test is marked failed but goes on with the first top-level widget, so the caller still
    // receives a reference.
    ADD_FAILURE() << "no window";
    return *QApplication::topLevelWidgets().first();
  }
  template <class Widget>
  Widget* Get(ControlName name) {
    // The control name carries an explicit size, so it is converted with that size; findChild
    // searches recursively and gives null when no child of that class has the name.
    return Main().findChild<Widget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
};

TEST_F(QtWindow, EveryControlIsAWidgetOfItsKindStackedInTableOrder) {
  EXPECT_EQ(Main().objectName(), "MainWindow");
  QList<QWidget*> children = Main().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  children.removeIf([](QWidget* w) { return w->objectName().isEmpty(); });
  const auto& table = ControlTable();
  // ASSERT rather than EXPECT, because the loop below indexes children by table position.
  ASSERT_EQ(children.size(), static_cast<qsizetype>(table.size()));
  // With a table of 22 entries, entry 0 is matched with children[21] and entry 21 with
  // children[0].
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Created from the last to the first, so the creation (and stacking) order is the table's reversed.
    QWidget* widget = children[static_cast<qsizetype>(table.size() - 1 - i)];
    EXPECT_EQ(widget->objectName().toStdString(), table[i].name);
    // The failure message names the control and its actual Qt class, so a wrong kind can be read
    // from the log.
    EXPECT_TRUE(ActsAs(table[i].kind, widget)) << table[i].name << " is a " << widget->metaObject()->className();
    EXPECT_TRUE(widget->isVisible() && widget->isEnabled()) << table[i].name;
  }
}

TEST_F(QtWindow, OverlappingControlsLieInTableOrder) {
  // The point (10, 40) lies inside both 按钮3 and 编辑框5; childAt returns the topmost widget, so the
  // button must be above the box.
  EXPECT_EQ(Main().childAt(10, 40), Get<QWidget>(control::按钮3));
  // The point (640, 70) lies inside both 组合框_升降序 and 超级列表框2.
  QWidget* atSortDirection = Main().childAt(640, 70);
  // The combo box may answer with one of its own child widgets at that point, so being its
  // descendant also counts.
  EXPECT_TRUE(atSortDirection == Get<QWidget>(control::组合框_升降序) ||
              Get<QWidget>(control::组合框_升降序)->isAncestorOf(atSortDirection));
}

TEST_F(QtWindow, WindowHasAFixedFrameWithoutMaximiseAndStartsEmpty) {
  const Qt::WindowFlags flags = Main().windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  // Equal minimum and maximum sizes mean the frame cannot be resized.
  EXPECT_EQ(Main().minimumSize(), Main().maximumSize());
  EXPECT_FALSE(Get<QComboBox>(control::组合框_排序列)->isEditable());
  EXPECT_EQ(Get<QTableView>(control::超级列表框1)->columnWidth(0), 35);
  EXPECT_EQ(Get<QTableView>(control::超级列表框2)->columnWidth(1), 250);
  EXPECT_EQ(Get<QTableView>(control::超级列表框2)->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(Get<QTableView>(control::超级列表框2)->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(Get<QLabel>(control::透明标签1)->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  EXPECT_EQ(Get<QTableView>(control::超级列表框1)->palette().color(QPalette::Text), QColor(0, 136, 255));
}

// The box keeps a copy of its text up to date with every change instead of reading the
// document anew: after edits of every kind, short and long texts alike, the copy is the
// document's own text.
TEST_F(QtWindow, TheVisitorBoxsTextFollowsEveryEditOfItsDocument) {
  // Looked up by class, so the result is null if 编辑框5 is not a VisitorBoxWidget.
  auto* box = Get<VisitorBoxWidget>(control::编辑框5);
  auto documentText = [&] {
    // Reads the Scintilla document itself: SCI_GETLENGTH gives the byte count, and SCI_GETTEXT is
    // given one byte more for the terminating NUL, which a std::string holds past its size.
    std::string bytes(static_cast<std::size_t>(box->send(SCI_GETLENGTH)), '\0');
    box->send(SCI_GETTEXT, bytes.size() + 1, reinterpret_cast<sptr_t>(bytes.data()));
    return BoxUnicode(bytes);
  };
  auto boxText = [&] { return *Controls().EditTextUnicode(control::编辑框5); };
  auto at = [&](sptr_t position) {
    // The position is clamped to the document's length, so at(1 << 30) puts the caret at the end;
    // focus is set so the key events that follow reach the box.
    box->send(SCI_GOTOPOS, static_cast<uptr_t>(std::min(position, box->send(SCI_GETLENGTH))));
    box->setFocus();
  };
  // Two texts: a short one mixing CR LF, lone CR, lone LF and U+2028 breaks with an empty last
  // line, and a long one with two raw bytes appended.
  for (const Text& text : {G("一\r\n二\r三\n四\u2028五\r\n\r\n"), Concat(LongVisitorText(), "\xFF\x80")}) {
    Controls().SetEditText(control::编辑框5, text);
    // Checked before any edit as well, so a mismatch caused by SetEditText alone shows apart from
    // the key edits.
    EXPECT_TRUE(boxText() == documentText());
    // middle is a byte position fixed before the edits; later moves reuse it although the typed
    // text shifts what lies there.
    const sptr_t middle = box->send(SCI_GETLENGTH) / 2;
    at(0);
    // Typing at the start, then a plain and a shifted Return in the middle, the second taken back
    // by Backspace.
    QTest::keyClicks(box, "ab");
    at(middle);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    at(middle + 3);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Delete);  // joins two lines
    // The pasted text mixes LF, CR LF and a no-break space, which the copy must take in just as
    // the document does.
    QApplication::clipboard()->setText(QString::fromUtf8("粘\n贴\r\n\u00A0x"));
    QTest::keySequence(box, QKeySequence::Paste);
    // Two undos and one redo replay changes from Scintilla's undo history, which also have to
    // reach the copy.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    // A program-side append among the user's edits; the caret then goes to the end and Backspace
    // removes the last character.
    Controls().AppendEditText(control::编辑框5, G("尾\r\n末"));
    at(1 << 30);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_TRUE(boxText() == documentText());
    // The whole document is then replaced by one typed character, so a copy that only ever grew
    // would show here.
    QTest::keySequence(box, QKeySequence::SelectAll);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, "z");
    EXPECT_EQ(boxText(), u"z");
  }
}

}  // namespace

}  // namespace vt
