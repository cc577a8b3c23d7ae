#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <QApplication>
#include <QLabel>

#include "qt/application.h"
#include "qt/controls.h"
#include "scenarios/scenario.h"

namespace {

struct ExpectedControl {
  const char* name;
  const char* className;
  QRect place;
  const char* text;
};

// What the control table becomes in Qt: each control's class, stacking order first on top.
const ExpectedControl kControls[] = {
    {"组合框_排序列", "DropDownList", {800, 64, 80, 20}, "0"},
    {"组合框_升降序", "DropDownList", {628, 65, 72, 20}, "降序"},
    {"按钮5", "QPushButton", {628, 32, 80, 30}, "排序"},
    {"透明标签1", "TransparentLabel", {160, 64, 296, 20}, ""},
    {"宝贝标题2", "EditBox", {6, 1, 150, 30}, ""},
    {"宝贝标题1", "EditBox", {158, 33, 80, 30}, ""},
    {"按钮3", "QPushButton", {8, 35, 60, 30}, "清空"},
    {"编辑框5", "MultiLineEditBox", {5, 32, 150, 483}, ""},
    {"单选框4", "QRadioButton", {537, 9, 20, 20}, ""},
    {"编辑框4", "EditBox", {557, 9, 60, 20}, ""},
    {"单选框3", "QRadioButton", {441, 9, 20, 20}, ""},
    {"编辑框3", "EditBox", {461, 9, 60, 20}, ""},
    {"单选框2", "QRadioButton", {345, 9, 20, 20}, ""},
    {"编辑框2", "EditBox", {365, 9, 60, 20}, ""},
    {"编辑框1", "EditBox", {269, 8, 60, 20}, ""},
    {"单选框1", "QRadioButton", {249, 8, 20, 20}, ""},
    {"按钮4", "QPushButton", {628, 2, 80, 30}, "统计"},
    {"宝贝标题", "EditBox", {244, 33, 375, 30}, ""},
    {"按钮2", "QPushButton", {711, 2, 80, 60}, "自动获取"},
    {"超级列表框2", "ReportList", {461, 65, 330, 450}, "次数|入店来源"},
    {"按钮1", "QPushButton", {158, 2, 80, 30}, "手动获取"},
    {"超级列表框1", "ReportList", {158, 85, 300, 430}, "No.|入店来源|访客位置|编号"},
};

QString TextOf(QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
  if (auto* multi = qobject_cast<QPlainTextEdit*>(widget)) return multi->toPlainText();
  if (auto* list = qobject_cast<QTableView*>(widget)) {
    QStringList headers;
    for (int c = 0; c < list->model()->columnCount(); ++c)
      headers << list->model()->headerData(c, Qt::Horizontal).toString();
    return headers.join('|');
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

TEST_F(QtWindow, EveryControlHasItsNameKindPlaceAndText) {
  EXPECT_EQ(Main().objectName(), "MainWindow");
  QList<QWidget*> children = Main().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  children.removeIf([](QWidget* w) { return w->objectName().isEmpty(); });
  ASSERT_EQ(children.size(), 22);
  for (int i = 0; i < 22; ++i) {
    const ExpectedControl& expected = kControls[i];
    // Created from #22 to #1, so the creation (and stacking) order is the table reversed.
    QWidget* widget = children[21 - i];
    EXPECT_EQ(widget->objectName(), QString::fromUtf8(expected.name));
    EXPECT_STREQ(widget->metaObject()->className(), expected.className) << expected.name;
    EXPECT_EQ(widget->geometry(), expected.place) << expected.name;
    EXPECT_EQ(TextOf(widget), QString::fromUtf8(expected.text)) << expected.name;
    EXPECT_TRUE(widget->isVisible() && widget->isEnabled()) << expected.name;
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
