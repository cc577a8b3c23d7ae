#include "qt/qt_information_box.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include "qt/qt_text.h"

namespace vt {

namespace {

constexpr int kTitleBarButtonsWidth = 160;

}  // namespace

void QtInformationBox::Show(const Text& text, const Text& title) {
  QMessageBox box(QMessageBox::NoIcon, ToQString(title), ToQString(text), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);  // no owner, yet the program's windows wait
  // The box is as wide as its short text needs; its title must not be cut in the title bar,
  // beside the frame's own buttons.
  auto* layout = qobject_cast<QGridLayout*>(box.layout());
  const int titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarButtonsWidth;
  if (layout)
    layout->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), layout->rowCount(), 0,
                    1, layout->columnCount());
  box.exec();
}

bool QtInformationBox::AskToRetry(const Text& text, const Text& title) {
  QMessageBox box(QMessageBox::Warning, ToQString(title), ToQString(text));
  box.setWindowModality(Qt::ApplicationModal);
  QPushButton* retry = box.addButton(QStringLiteral("重试"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
  box.setDefaultButton(retry);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == retry;
}

}  // namespace vt
