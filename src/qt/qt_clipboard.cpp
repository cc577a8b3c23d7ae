/*
 * Reads and writes the clipboard's text, each access run on the window's thread through the
 * handover.
 */
#include "qt/qt_clipboard.h"

#include <QApplication>
#include <QClipboard>

#include "qt/qt_text.h"

namespace vt {

Text QtClipboard::ReadText() {
  Text text;
  // Empty if the access is not run.
  thread_->Run([&] { text = FromQString(QApplication::clipboard()->text(QClipboard::Clipboard)); });
  return text;
}

void QtClipboard::WriteText(const Text& text) {
  thread_->Run([&] { QApplication::clipboard()->setText(ToQString(text), QClipboard::Clipboard); });
}

}  // namespace vt
