#pragma once

#include <QObject>

#include <memory>

#include "shell/window_handover.h"

namespace vt {

// The handover of workers' operations to the window's thread, woken through the toolkit's
// event queue. The window must close the handover before it goes.
std::shared_ptr<WindowHandover> MakeWindowHandover(QObject& window);

// Lives on the window's thread as the window's child, so that the toolkit drops a wake still
// queued once the window is gone. A worker wakes it by a signal whose queued connection was
// made on the window's thread: nothing the worker makes crosses to the window's thread but
// what the toolkit itself queues, and the handover's own lock orders the rest, as the thread
// checker can see.
class WindowWakeUp : public QObject {
  Q_OBJECT

 public:
  explicit WindowWakeUp(QObject& window);
  WindowHandover* handover = nullptr;  // set on the window's thread before any worker runs

 signals:
  void wake();
};

}  // namespace vt
