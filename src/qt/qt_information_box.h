/*
 * The Qt message boxes: a plain notice, and a warning that asks whether to retry.
 */
#pragma once

#include "platform/information_box.h"

namespace vt {

class QtInformationBox : public InformationBox {
 public:
  void Show(const Text& text, const Text& title) override;
  bool AskToRetry(const Text& text, const Text& title) override;
};

}  // namespace vt
