/*
 * Puts the shell's VisitorBox over Scintilla's Qt widget. The widget serves as the box's
 * ScintillaControl: it sends messages, schedules steps, reaches the clipboard and shows notices.
 * Scintilla's modification notices go on to the box. Each input event first makes the box finish
 * its pending insertions, then goes to Scintilla. Tab, the clipboard keys and the context menu are
 * the exceptions, handled by the widget and the box themselves.
 */
#include "qt/visitor_box_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <Scintilla.h>

#include "qt/qt_information_box.h"
#include "qt/qt_text.h"
#include "text/codepage.h"

namespace vt {

namespace {

BoxFont FontOf(const QFont& font) {
  // A font sized in pixels reports a point size of -1, so the box then gets 9 points.
  return {font.family().toStdString(), font.pointSizeF() > 0 ? font.pointSizeF() : 9.0};
}

}  // namespace

VisitorBoxWidget::VisitorBoxWidget(QWidget* parent) : ScintillaEditBase(parent) {
  box_ = std::make_unique<VisitorBox>(static_cast<ScintillaControl&>(*this), FontOf(QApplication::font()));
  // The sunken frame and the scroll bar of every multi-line box, also while it is empty.
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(this, &ScintillaEditBase::notify, this, [this](Scintilla::NotificationData* notification) {
    // Only SCN_MODIFIED notifications reach the box; every other notification is dropped here.
    if (static_cast<int>(notification->nmhdr.code) != SCN_MODIFIED) return;
    box_->Modified(static_cast<int>(notification->modificationType), notification->position, notification->length,
                   notification->text);
  });
}

VisitorBoxWidget::~VisitorBoxWidget() = default;

std::intptr_t VisitorBoxWidget::Send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  return send(message, wParam, lParam);
}

void VisitorBoxWidget::ScheduleStep() {
  // exchange sets the flag and returns the old value, so several requests before the timer fires
  // make one Step. The flag is cleared before Step runs, so Step can schedule the next one.
  if (std::exchange(stepScheduled_, true)) return;
  QTimer::singleShot(0, this, [this] {
    stepScheduled_ = false;
    box_->Step();
  });
}

std::u16string VisitorBoxWidget::ClipboardText() {
  const QString text = QGuiApplication::clipboard()->text();
  return std::u16string(Utf16Of(text));
}

void VisitorBoxWidget::SetClipboardText(std::u16string_view text) {
  QGuiApplication::clipboard()->setText(QStringOfUtf16(text));
}

void VisitorBoxWidget::Tell(const vt::Text& text) { QtInformationBox().Show(text, FromUtf8("信息：")); }

void VisitorBoxWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Pressing a modifier alone does not finish insertions, so holding Shift or Ctrl before a key
  // leaves them going.
  if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
    box_->FinishInsertions();
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  // Shift+Tab and Backtab move the focus backwards; Tab without Shift moves it forwards.
  if (plain && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
    // Tab moves the focus, as in every other box; the window decides where to.
    focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    return;
  }
  // The clipboard keys are matched by the platform's sequences and handled by the box, not by
  // Scintilla.
  if (event->matches(QKeySequence::Paste)) {
    box_->Paste();
  } else if (event->matches(QKeySequence::Copy)) {
    box_->Copy();
  } else if (event->matches(QKeySequence::Cut)) {
    box_->Cut();
  } else {
    ScintillaEditBase::keyPressEvent(event);  // a key the box does not take (Esc) goes on to the window
  }
}

void VisitorBoxWidget::mousePressEvent(QMouseEvent* event) {
  // Clicks, input-method text and drops also finish pending insertions first, as keys do.
  box_->FinishInsertions();
  ScintillaEditBase::mousePressEvent(event);
}

void VisitorBoxWidget::inputMethodEvent(QInputMethodEvent* event) {
  box_->FinishInsertions();
  ScintillaEditBase::inputMethodEvent(event);
}

void VisitorBoxWidget::dropEvent(QDropEvent* event) {
  box_->FinishInsertions();
  ScintillaEditBase::dropEvent(event);
}

void VisitorBoxWidget::contextMenuEvent(QContextMenuEvent* event) {
  auto* menu = new QMenu(this);
  // popup returns at once, so the menu deletes itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const BoxMenuItem& item : box_->MenuItems()) {
    QAction* action = menu->addAction(ToQString(item.label));
    action->setEnabled(item.enabled);
    // The command is copied into the lambda, and the connection lives only as long as this widget.
    connect(action, &QAction::triggered, this, [this, command = item.command] { box_->Run(command); });
  }
  menu->popup(event->globalPos());
}

}  // namespace vt
