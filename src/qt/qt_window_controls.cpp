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

QtWindowControls::QtWindowControls(MainWindow& window) : window_(window), thread_(window.Thread()) {
  if (auto* box = window.ControlAs<VisitorBoxWidget>(control::编辑框5)) visitorBox_ = &box->Box();
}

ReportListModel* QtWindowControls::Rows(ControlName list) const {
  auto* view = window_.ControlAs<ReportList>(list);
  return view ? &view->Rows() : nullptr;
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
  if (!thread_->Run([&] {
        if (auto* line = window_.ControlAs<EditBox>(box)) text = line->text();
      }) ||
      !text)
    return nullptr;
  return std::make_shared<const std::u16string>(reinterpret_cast<const char16_t*>(text->utf16()),
                                                static_cast<std::size_t>(text->size()));
}

void QtWindowControls::SetEditText(ControlName box, const Text& text) {
  if (IsMultiLineEdit(box)) {
    if (visitorBox_) SetVisitorBoxText(*thread_, *visitorBox_, text);
    return;
  }
  const QString converted = ToQString(text);
  OnWindowThread([&] {
    if (auto* line = window_.ControlAs<EditBox>(box)) line->SetTextFromProgram(converted);
  });
}

void QtWindowControls::AppendEditText(ControlName box, const Text& text) {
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

int QtWindowControls::AppendRow(ControlName list) {
  return OnWindowThread([&] {
    auto* rows = Rows(list);
    return rows ? rows->AppendRow() : -1;
  });
}

void QtWindowControls::AppendNumberedRows(ControlName list, PieceRows&& rows) {
  OnWindowThread([&] {
    if (auto* model = Rows(list)) model->AppendNumberedRows(std::move(rows));
  });
}

void QtWindowControls::SetCellText(ControlName list, int row, int column, const Text& text) {
  OnWindowThread([&] {
    if (auto* rows = Rows(list)) rows->SetCellText(row, column, text);
  });
}

Text QtWindowControls::CellText(ControlName list, int row, int column) {
  return OnWindowThread([&] {
    auto* rows = Rows(list);
    return rows ? rows->CellText(row, column) : Text();
  });
}

ColumnCells QtWindowControls::ColumnSnapshot(ControlName list, int column) {
  return OnWindowThread([&] {
    auto* rows = Rows(list);
    return rows ? rows->ColumnSnapshot(column) : ColumnCells();
  });
}

int QtWindowControls::RowCount(ControlName list) {
  return OnWindowThread([&] {
    auto* rows = Rows(list);
    return rows ? rows->RowCount() : 0;
  });
}

void QtWindowControls::DeleteAllRows(ControlName list) {
  OnWindowThread([&] {
    if (auto* rows = Rows(list)) rows->DeleteAllRows();
  });
}

void QtWindowControls::SetItemData(ControlName list, int row, std::uint32_t data) {
  OnWindowThread([&] {
    if (auto* rows = Rows(list)) rows->SetItemData(row, data);
  });
}

void QtWindowControls::SortRows(ControlName list, std::intptr_t sortValue, const RowComparison& compare) {
  OnWindowThread([&] {
    if (auto* rows = Rows(list)) rows->SortRows(sortValue, compare);
  });
}

void QtWindowControls::SubItemHitTest(ControlName list, HitTestRecord& record) {
  OnWindowThread([&] {
    auto* view = window_.ControlAs<ReportList>(list);
    if (!view) return;
    // The point is in the list's own area, the viewport's coordinates.
    record.item = view->rowAt(record.y);
    record.subItem = record.item < 0 ? -1 : view->columnAt(record.x);
    constexpr std::uint32_t kOnItem = 0x0E, kNowhere = 0x01;
    record.flags = record.item < 0 ? kNowhere : kOnItem;
  });
}

bool QtWindowControls::RunAsOneOperation(const std::function<void()>& operations) {
  return thread_->Run([&] {
    auto* records = Rows(control::超级列表框1);
    auto* statistics = Rows(control::超级列表框2);
    records->BeginBulk();
    statistics->BeginBulk();
    operations();
    statistics->EndBulk();
    records->EndBulk();
  });
}

void QtWindowControls::ProcessPendingEvents() {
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
