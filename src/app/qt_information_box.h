/*
 * Declares a message box that shows a text under a title.
 */
#pragma once

#include "platform/message_box.h"

class QtMessageBox : public MessageBox {
 public:
  void Show(const Text& text, const Text& title) override;
};
