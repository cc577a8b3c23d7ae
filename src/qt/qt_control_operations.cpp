/*
 * Carries out the shell's control operations on the main window. Edit box, radio button,
 * drop-down, label, caption, width and destroy operations go through the handover's Run or
 * OnWindowThread. The multi-line visitor box goes through its own helpers with the handover.
 * Report-list operations pass straight to the shared report lists, which outlive the window. The
 * visitor box is looked up once at construction, so its operations do nothing when the window has
 * no such box.
 */
#include "qt/qt_control_operations.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QRadioButton>

#include <optional>

#include "qt/qt_text.h"
#include "qt/visitor_box_widget.h"
#include "qt/widgets.h"
#include "shell/control_table.h"

QtControlOperations::QtControlOperations(MainWindow& window)
    : window_(window), thread_(window.Handover()), lists_(window.Lists()) {
  // A missing or differently typed control leaves visitorBox_ null.
  if (auto* box = window.ControlAs<VisitorBoxWidget>(control::编辑框5)) visitorBox_ = &box->Box();
}

// The texts are converted on the calling thread; the window's thread only reads or sets
// the box, so a worker reading a long text keeps the window answering.
Text QtControlOperations::EditText(ControlName box) {
  // A null text, as from a failed read, becomes an empty Text.
  const SharedUnicode text = EditTextUnicode(box);
  return text ? FromUtf16(*text) : Text();
}

SharedUnicode QtControlOperations::EditTextUnicode(ControlName box) {
  if (IsMultiLineEdit(box)) return visitorBox_ ? VisitorBoxText(*thread_, *visitorBox_) : nullptr;
  std::optional<QString> text;
  // Null when the handover does not run the read or the name is not an EditBox; an empty box still
  // yields an empty, non-null text.
  if (!thread_->Run([&] {
        if (auto* line = window_.ControlAs<EditBox>(box)) text = line->text();
      }) ||
      !text)
    return nullptr;
  // The QString's UTF-16 units are copied into a shared string, so the result stays valid once the
  // lambda has returned.
  return std::make_shared<const std::u16string>(reinterpret_cast<const char16_t*>(text->utf16()),
                                                static_cast<std::size_t>(text->size()));
}

void QtControlOperations::SetEditText(ControlName box, const Text& text) {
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

void QtControlOperations::AppendEditText(ControlName box, const Text& text) {
  // Only the multi-line box takes appended text; for any other name this does nothing.
  if (IsMultiLineEdit(box) && visitorBox_) AppendVisitorBoxText(*thread_, *visitorBox_, text);
}

bool QtControlOperations::IsChecked(ControlName button) {
  return OnWindowThread([&] {
    auto* radio = window_.ControlAs<QRadioButton>(button);
    // A name that is not a radio button reads as unchecked.
    return radio && radio->isChecked();
  });
}

void QtControlOperations::Check(ControlName button) {
  OnWindowThread([&] {
    // Radio buttons are auto-exclusive by default in the toolkit, so checking one unchecks its
    // siblings under the same parent.
    if (auto* radio = window_.ControlAs<QRadioButton>(button)) radio->setChecked(true);
  });
}

int QtControlOperations::CurrentSelection(ControlName list) {
  return OnWindowThread([&] {
    auto* dropDown = window_.ControlAs<DropDownList>(list);
    // -1 when the name is not a drop-down list, the value the toolkit also gives for a list with
    // no current item.
    return dropDown ? dropDown->currentIndex() : -1;
  });
}

void QtControlOperations::SetLabelText(ControlName label, const Text& text) {
  OnWindowThread([&] {
    if (auto* transparent = window_.ControlAs<TransparentLabel>(label)) transparent->setText(ToQString(text));
  });
}

void QtControlOperations::SetCaption(const Text& caption) {
  OnWindowThread([&] { window_.SetCaption(ToQString(caption)); });
}

void QtControlOperations::SetOuterWidth(int width) {
  OnWindowThread([&] { window_.SetOuterWidth(width); });
}

void QtControlOperations::Destroy() {
  // The close runs later from the window's event loop, so closeBegun and willBeDestroyed are not
  // raised inside this call.
  OnWindowThread([&] { window_.RequestDestroy(); });
}

// Passed straight to the shared report lists, with no handover here.
int QtControlOperations::AppendRow(ControlName list) { return lists_->AppendRow(list); }

void QtControlOperations::AppendNumberedRows(ControlName list, PieceRows&& rows) {
  lists_->AppendNumberedRows(list, std::move(rows));
}

void QtControlOperations::SetCellText(ControlName list, int row, int column, const Text& text) {
  lists_->SetCellText(list, row, column, text);
}

Text QtControlOperations::CellText(ControlName list, int row, int column) {
  return lists_->CellText(list, row, column);
}

ColumnCells QtControlOperations::ColumnSnapshot(ControlName list, int column) {
  return lists_->ColumnSnapshot(list, column);
}

int QtControlOperations::RowCount(ControlName list) { return lists_->RowCount(list); }

void QtControlOperations::DeleteAllRows(ControlName list) { lists_->DeleteAllRows(list); }

void QtControlOperations::SetItemData(ControlName list, int row, std::uint32_t data) {
  lists_->SetItemData(list, row, data);
}

void QtControlOperations::SortRows(ControlName list, std::intptr_t sortValue, const RowComparison& compare) {
  lists_->SortRows(list, sortValue, compare);
}

void QtControlOperations::SubItemHitTest(ControlName list, HitTestRecord& record) {
  lists_->SubItemHitTest(list, record);
}

bool QtControlOperations::RunAsOneOperation(const std::function<void()>& operations) {
  return lists_->RunAsOneOperation(operations);
}

// Runs the pending events of the calling thread's loop, user input included, unlike PaintNow's
// exposure wait.
void QtControlOperations::ProcessPendingEvents() {
  // Posted events included, so operations that workers are waiting on are carried out.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

Text QtClipboard::ReadText() {
  Text text;
  thread_->Run([&] { text = FromQString(QApplication::clipboard()->text(QClipboard::Clipboard)); });
  return text;
}

void QtClipboard::WriteText(const Text& text) {
  thread_->Run([&] { QApplication::clipboard()->setText(ToQString(text), QClipboard::Clipboard); });
}
