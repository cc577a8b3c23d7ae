#include "qt/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <chrono>

#include "qt/report_list_model.h"
#include "qt/visitor_box_widget.h"
#include "qt/widgets.h"
#include "qt/window_thread.h"
#include "qt/x11_window_hints.h"
#include "shell/control_table.h"

namespace vt {

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      thread_(MakeWindowHandover(*this)),
      lists_(std::make_shared<ReportLists>(thread_)) {
  lists_->Show(*this);
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QString());
  BuildControls();
  winId();
  ApplyOuterSize();
  Centre();
  OfferOnlyMoveMinimiseAndClose(*this);
  KeepEmptyCaptionEmpty(*this);
  OnFrameStated(*this, [this] { FollowTheFrame(); });
}

MainWindow::~MainWindow() { thread_->Close(); }

QMargins MainWindow::FrameMargins() const { return windowHandle() ? windowHandle()->frameMargins() : QMargins(); }

void MainWindow::BuildControls() {
  const auto& table = ControlTable();
  // Created from the last to the first: later widgets lie on top, and Tab follows creation.
  for (auto definition = table.rbegin(); definition != table.rend(); ++definition) {
    QWidget* widget = nullptr;
    switch (definition->kind) {
      case ControlKind::DropDownList: {
        auto* list = new DropDownList(this);
        for (const char* item : definition->items) list->addItem(QString::fromUtf8(item));
        list->setCurrentIndex(definition->selectedItem);
        widget = list;
        break;
      }
      case ControlKind::PushButton: {
        auto* button = new QPushButton(QString::fromUtf8(definition->text), this);
        button->setAutoDefault(false);
        button->setDefault(false);
        widget = button;
        break;
      }
      case ControlKind::TransparentLabel:
        widget = new TransparentLabel(this);
        break;
      case ControlKind::LineEdit:
        widget = new EditBox(this);
        break;
      case ControlKind::MultiLineEdit:
        widget = new VisitorBoxWidget(this);
        break;
      case ControlKind::RadioButton:
        widget = new QRadioButton(this);
        break;
      case ControlKind::ReportList: {
        QStringList headers;
        for (const auto& column : definition->columns) headers << QString::fromUtf8(column.title);
        auto* list = new ReportList(headers, *lists_->Rows(definition->name), this);
        for (int i = 0; i < static_cast<int>(definition->columns.size()); ++i)
          list->setColumnWidth(i, definition->columns[static_cast<std::size_t>(i)].width);
        widget = list;
        break;
      }
    }
    widget->setObjectName(QString::fromUtf8(definition->name.data(), static_cast<qsizetype>(definition->name.size())));
    widget->setGeometry(definition->left, definition->top, definition->width, definition->height);
    controls_.emplace(definition->name, widget);
    if (widget->focusPolicy() & Qt::TabFocus) tabStops_.push_back(widget);
  }
}

bool MainWindow::focusNextPrevChild(bool next) {
  // Every tab stop in turn, each radio button included (the toolkit would visit only the
  // checked one of a group), wrapping at both ends.
  if (tabStops_.empty()) return false;
  QWidget* focused = focusWidget();
  const auto current = std::find_if(tabStops_.begin(), tabStops_.end(),
                                    [&](QWidget* stop) { return stop == focused || stop->isAncestorOf(focused); });
  const std::ptrdiff_t at = current == tabStops_.end() ? -1 : current - tabStops_.begin();
  tabStops_[NextTabStop(at, tabStops_.size(), !next)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

QWidget* MainWindow::Control(ControlName name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

void MainWindow::ApplyOuterSize() {
  // The defined size is the outer size; the client area is what the frame leaves of it.
  appliedFrame_ = FrameMargins();
  setFixedSize(std::max(0, outerWidth_ - appliedFrame_.left() - appliedFrame_.right()),
               std::max(0, kDefinedWindowHeight - appliedFrame_.top() - appliedFrame_.bottom()));
}

void MainWindow::Centre() {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  move(screen.left() + (screen.width() - kDefinedWindowWidth) / 2,
       screen.top() + (screen.height() - kDefinedWindowHeight) / 2);
}

void MainWindow::FollowTheFrame() {
  // A window manager's frame is known only once the window is shown: the outer size and the
  // centred place are made good then.
  if (FrameMargins() == appliedFrame_) return;
  const bool firstFrame = appliedFrame_.isNull();
  ApplyOuterSize();
  if (firstFrame) Centre();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FollowTheFrame();
}

void MainWindow::SetOuterWidth(int width) {
  outerWidth_ = std::clamp(width, 0, 32627);
  ApplyOuterSize();
}

void MainWindow::SetCaption(const QString& caption) {
  setWindowTitle(caption);
  KeepEmptyCaptionEmpty(*this);
}

void MainWindow::RequestDestroy() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

void MainWindow::ShowAndActivate() {
  show();
  activateWindow();
  raise();
  PaintNow();
}

void MainWindow::PaintNow() {
  // The first-activated handler may wait on the network for seconds: the window shows its
  // controls meanwhile, not a black area. Only the window system's events are taken while it
  // is exposed; the workers' operations (the loader's texts) wait for the handler's end.
  thread_->Hold();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!(windowHandle() && windowHandle()->isExposed()) && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers, 10);
  repaint();
  thread_->Release();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Esc reaches the window only when no control took it: an open drop-down list closes
  // itself on it and the window stays, as a Windows dialog does.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (beingDestroyed_) {
    event->ignore();  // the destruction under way goes on; a second one would save twice
    return;
  }
  event->accept();
  if (IsGone()) return;
  beingDestroyed_ = true;
  emit closeBegun();
  emit willBeDestroyed();
  thread_->Close();
  beingDestroyed_ = false;
}

ReportListModel* MainWindow::Model(ControlName list) const {
  auto* view = ControlAs<ReportList>(list);
  return view ? &view->Model() : nullptr;
}

void MainWindow::RowsAppended(ControlName list) {
  if (auto* model = Model(list); model && !lists_->InBulk()) model->ShowAppendedRows();
}

void MainWindow::RowsDeleting(ControlName list) {
  if (auto* model = Model(list)) model->RowsDeleting();
}

void MainWindow::RowsDeleted(ControlName list) {
  if (auto* model = Model(list)) model->RowsDeleted();
}

void MainWindow::CellChanged(ControlName list, int row, int column) {
  if (auto* model = Model(list)) model->CellChanged(row, column);
}

void MainWindow::RowsReordering(ControlName list) {
  if (auto* model = Model(list)) model->RowsReordering();
}

void MainWindow::RowsReordered(ControlName list, const std::vector<int>& newPosition) {
  if (auto* model = Model(list)) model->RowsReordered(newPosition);
}

void MainWindow::BulkEnded() {
  for (const ControlDefinition& definition : ControlTable())
    if (auto* model = Model(definition.name)) model->ShowAppendedRows();
}

void MainWindow::HitTest(ControlName list, HitTestRecord& record) {
  auto* view = ControlAs<ReportList>(list);
  if (!view) return;
  // The point is in the list's own area, the viewport's coordinates.
  record.item = view->rowAt(record.y);
  record.subItem = record.item < 0 ? -1 : view->columnAt(record.x);
  constexpr std::uint32_t kOnItem = 0x0E, kNowhere = 0x01;
  record.flags = record.item < 0 ? kNowhere : kOnItem;
}

}  // namespace vt
