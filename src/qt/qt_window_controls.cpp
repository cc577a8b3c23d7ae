/*
 * Carries the shell's control operations to the Qt window. Edit boxes, radio buttons, drop-down
 * lists, labels and the window itself are looked up by name on the window's thread. A missing
 * control, or one of another kind, makes a call do nothing or return a default: null, false or -1.
 * The multi-line visitor box goes through its own helpers on the same handover. Report lists go
 * straight to the shared ReportLists. The clipboard is read and written on the window's thread.
 */
#include "qt/qt_window_controls.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QRadioButton>

#include <optional>

#include "qt/controls.h"
#include "qt/qt_text.h"
#include "qt/visitor_box_widget.h"
#include "shell/control_table.h"

QtWindowControls::QtWindowControls(MainWindow& window)
    : window_(window), thread_(window.Thread()), lists_(window.Lists()) {
  // If the control is not a VisitorBoxWidget, visitorBox_ stays null, and every multi-line call
  // below does nothing or yields null.
  if (auto* box = window.ControlAs<VisitorBoxWidget>(control::编辑框5)) visitorBox_ = &box->Box();
}

// The texts are converted on the calling thread; the window's thread only reads or sets
// the box, so a worker reading a long text keeps the window answering.
Text QtWindowControls::EditText(ControlName box) {
  const SharedUnicode text = EditTextUnicode(box);
  return text ? FromUtf16(*text) : Text();
}

SharedUnicode QtWindowControls::EditTextUnicode(ControlName box) {
  if (IsMultiLineEdit(box)) return visitorBox_ ? VisitorBoxText(*thread_, *visitorBox_) : nullptr;
  std::optional<QString> text;
  // A false result from Run, or no edit box of that name, gives null rather than an empty text, so
  // callers can tell an absent text from an empty one.
  if (!thread_->Run([&] {
        if (auto* line = window_.ControlAs<EditBox>(box)) text = line->text();
      }) ||
      !text)
    return nullptr;
  // The UTF-16 units are copied into a shared string on the calling thread, outside the window's
  // thread.
  return std::make_shared<const std::u16string>(reinterpret_cast<const char16_t*>(text->utf16()),
                                                static_cast<std::size_t>(text->size()));
}

void QtWindowControls::SetEditText(ControlName box, const Text& text) {
  if (IsMultiLineEdit(box)) {
    if (visitorBox_) SetVisitorBoxText(*thread_, *visitorBox_, text);
    return;
  }
  // Converted before the handover, so the window's thread only sets the text.
  const QString converted = ToQString(text);
  OnWindowThread([&] {
    if (auto* line = window_.ControlAs<EditBox>(box)) line->SetTextFromProgram(converted);
  });
}

void QtWindowControls::AppendEditText(ControlName box, const Text& text) {
  // Only the multi-line visitor box takes appended text; any other box is left as it is.
  if (IsMultiLineEdit(box) && visitorBox_) AppendVisitorBoxText(*thread_, *visitorBox_, text);
}

bool QtWindowControls::IsChecked(ControlName button) {
  return OnWindowThread([&] {
    auto* radio = window_.ControlAs<QRadioButton>(button);
    return radio && radio->isChecked();
  });
}

void QtWindowControls::Check(ControlName button) {
  OnWindowThread([&] {
    if (auto* radio = window_.ControlAs<QRadioButton>(button)) radio->setChecked(true);
  });
}

int QtWindowControls::CurrentSelection(ControlName list) {
  return OnWindowThread([&] {
    auto* dropDown = window_.ControlAs<DropDownList>(list);
    // -1 when there is no drop-down list of that name, the same value the combo box gives when
    // nothing is selected.
    return dropDown ? dropDown->currentIndex() : -1;
  });
}

void QtWindowControls::SetLabelText(ControlName label, const Text& text) {
  OnWindowThread([&] {
    if (auto* transparent = window_.ControlAs<TransparentLabel>(label)) transparent->setText(ToQString(text));
  });
}

void QtWindowControls::SetCaption(const Text& caption) {
  OnWindowThread([&] { window_.SetCaption(ToQString(caption)); });
}

void QtWindowControls::SetOuterWidth(int width) {
  OnWindowThread([&] { window_.SetOuterWidth(width); });
}

void QtWindowControls::Destroy() {
  OnWindowThread([&] { window_.RequestDestroy(); });
}

// Row operations skip the window's thread here and go to the shared ReportLists.
int QtWindowControls::AppendRow(ControlName list) { return lists_->AppendRow(list); }

void QtWindowControls::AppendNumberedRows(ControlName list, PieceRows&& rows) {
  lists_->AppendNumberedRows(list, std::move(rows));
}

void QtWindowControls::SetCellText(ControlName list, int row, int column, const Text& text) {
  lists_->SetCellText(list, row, column, text);
}

Text QtWindowControls::CellText(ControlName list, int row, int column) { return lists_->CellText(list, row, column); }

ColumnCells QtWindowControls::ColumnSnapshot(ControlName list, int column) {
  return lists_->ColumnSnapshot(list, column);
}

int QtWindowControls::RowCount(ControlName list) { return lists_->RowCount(list); }

void QtWindowControls::DeleteAllRows(ControlName list) { lists_->DeleteAllRows(list); }

void QtWindowControls::SetItemData(ControlName list, int row, std::uint32_t data) {
  lists_->SetItemData(list, row, data);
}

void QtWindowControls::SortRows(ControlName list, std::intptr_t sortValue, const RowComparison& compare) {
  lists_->SortRows(list, sortValue, compare);
}

void QtWindowControls::SubItemHitTest(ControlName list, HitTestRecord& record) { lists_->SubItemHitTest(list, record); }

bool QtWindowControls::RunAsOneOperation(const std::function<void()>& operations) {
  return lists_->RunAsOneOperation(operations);
}

void QtWindowControls::ProcessPendingEvents() {
  // Posted events included, so operations that workers are waiting on are carried out.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

Text QtClipboard::ReadText() {
  Text text;
  // Run's result is not checked; if the operation did not run, the returned text stays empty.
  thread_->Run([&] { text = FromQString(QApplication::clipboard()->text(QClipboard::Clipboard)); });
  return text;
}

void QtClipboard::WriteText(const Text& text) {
  thread_->Run([&] { QApplication::clipboard()->setText(ToQString(text), QClipboard::Clipboard); });
}
