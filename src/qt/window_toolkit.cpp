// What the Qt window does for the shell's control operations, on the window's thread.
#include <QCoreApplication>
#include <QRadioButton>

#include "qt/main_window.h"
#include "qt/qt_text.h"
#include "qt/widgets.h"

namespace vt {

std::optional<std::u16string> MainWindow::LineText(ControlName box) {
  auto* line = ControlAs<EditBox>(box);
  if (!line) return std::nullopt;
  return std::u16string(Utf16Of(line->text()));
}

void MainWindow::SetLineText(ControlName box, std::u16string_view text) {
  if (auto* line = ControlAs<EditBox>(box)) line->SetTextFromProgram(QStringOfUtf16(text));
}

bool MainWindow::IsChecked(ControlName button) {
  auto* radio = ControlAs<QRadioButton>(button);
  return radio && radio->isChecked();
}

void MainWindow::Check(ControlName button) {
  if (auto* radio = ControlAs<QRadioButton>(button)) radio->setChecked(true);
}

int MainWindow::CurrentSelection(ControlName list) {
  auto* dropDown = ControlAs<DropDownList>(list);
  return dropDown ? dropDown->currentIndex() : -1;
}

void MainWindow::SetLabelText(ControlName label, std::u16string_view text) {
  if (auto* transparent = ControlAs<TransparentLabel>(label)) transparent->setText(QStringOfUtf16(text));
}

void MainWindow::SetCaption(std::u16string_view caption) { SetCaption(QStringOfUtf16(caption)); }

void MainWindow::ProcessPendingEvents() {
  // Posted events included, so operations that workers are waiting on are carried out.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace vt
