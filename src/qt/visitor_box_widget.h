#pragma once

#include <ScintillaEditBase.h>

#include <memory>

#include "shell/visitor_box.h"

namespace vt {

// The visitor box on the Qt window: Scintilla's own Qt widget with the box's logic over it.
// The user's input waits for what is still going into the box; the clipboard's keys and the
// context menu are the program's.
class VisitorBoxWidget : public ScintillaEditBase, private ScintillaControl {
  Q_OBJECT

 public:
  explicit VisitorBoxWidget(QWidget* parent);
  ~VisitorBoxWidget() override;
  VisitorBox& Box() { return *box_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::intptr_t Send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void ScheduleStep() override;
  std::u16string ClipboardText() override;
  void SetClipboardText(std::u16string_view text) override;
  void Tell(const vt::Text& text) override;

  std::unique_ptr<VisitorBox> box_;
  bool stepScheduled_ = false;
};

}  // namespace vt
