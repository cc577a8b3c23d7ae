#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableView>

#include "qt/application.h"
#include "qt/controls.h"
#include "scenarios/scenario.h"

namespace {

// The Qt class that stands for each kind of control of the table.
const char* QtClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::DropDownList:
      return "DropDownList";
    case ControlKind::PushButton:
      return "QPushButton";
    case ControlKind::TransparentLabel:
      return "TransparentLabel";
    case ControlKind::LineEdit:
      return "EditBox";
    case ControlKind::MultiLineEdit:
      return "MultiLineEditBox";
    case ControlKind::RadioButton:
      return "QRadioButton";
    case ControlKind::ReportList:
      return "ReportList";
  }
  return "?";
}

// The Qt window itself, beside what the scenarios see through the driver.
class QtWindow : public Scenario {
 protected:
  QWidget& Main() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == "MainWindow" && window->isVisible()) return *window;
    ADD_FAILURE() << "no window";
    return *QApplication::topLevelWidgets().first();
  }
  template <class Widget>
  Widget* Get(ControlName name) {
    return Main().findChild<Widget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
};

TEST_F(QtWindow, EveryControlIsAWidgetOfItsKindStackedInTableOrder) {
  EXPECT_EQ(Main().objectName(), "MainWindow");
  QList<QWidget*> children = Main().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  children.removeIf([](QWidget* w) { return w->objectName().isEmpty(); });
  const auto& table = ControlTable();
  ASSERT_EQ(children.size(), static_cast<qsizetype>(table.size()));
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Created from the last to the first, so the creation (and stacking) order is the table's reversed.
    QWidget* widget = children[static_cast<qsizetype>(table.size() - 1 - i)];
    EXPECT_EQ(widget->objectName().toStdString(), table[i].name);
    EXPECT_STREQ(widget->metaObject()->className(), QtClassOf(table[i].kind)) << table[i].name;
    EXPECT_TRUE(widget->isVisible() && widget->isEnabled()) << table[i].name;
  }
}

TEST_F(QtWindow, OverlappingControlsLieInTableOrder) {
  EXPECT_EQ(Main().childAt(10, 40), Get<QWidget>(control::按钮3));
  QWidget* atSortDirection = Main().childAt(640, 70);
  EXPECT_TRUE(atSortDirection == Get<QWidget>(control::组合框_升降序) ||
              Get<QWidget>(control::组合框_升降序)->isAncestorOf(atSortDirection));
}

TEST_F(QtWindow, WindowHasAFixedFrameWithoutMaximiseAndStartsEmpty) {
  const Qt::WindowFlags flags = Main().windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(Main().minimumSize(), Main().maximumSize());
  EXPECT_FALSE(Get<QComboBox>(control::组合框_排序列)->isEditable());
  EXPECT_EQ(Get<QTableView>(control::超级列表框1)->columnWidth(0), 35);
  EXPECT_EQ(Get<QTableView>(control::超级列表框2)->columnWidth(1), 250);
  EXPECT_EQ(Get<QTableView>(control::超级列表框2)->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(Get<QTableView>(control::超级列表框2)->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(Get<QLabel>(control::透明标签1)->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  EXPECT_EQ(Get<QTableView>(control::超级列表框1)->palette().color(QPalette::Text), QColor(0, 136, 255));
}

}  // namespace
