/*
 * The handover's wake callback emits wake, and the queued connection made here runs the handover's
 * waiting operations on the window's thread.
 */
#include "qt/window_thread.h"

namespace vt {

WindowWakeUp::WindowWakeUp(QObject& window) : QObject(&window) {
  connect(
      this, &WindowWakeUp::wake, this, [this] { handover->RunWaiting(); }, Qt::QueuedConnection);
}

std::shared_ptr<WindowHandover> MakeWindowHandover(QObject& window) {
  auto* wakeUp = new WindowWakeUp(window);
  auto handover = std::make_shared<WindowHandover>([wakeUp] { emit wakeUp->wake(); });
  wakeUp->handover = handover.get();
  return handover;
}

}  // namespace vt
