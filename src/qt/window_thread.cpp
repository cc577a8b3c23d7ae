#include "qt/window_thread.h"

#include <QMetaObject>

namespace {

// Lives on the window's thread as the window's child, so that the toolkit drops a wake
// still queued once the window is gone.
class Dispatcher : public QObject {
 public:
  using QObject::QObject;
  WindowHandover* handover = nullptr;
};

}  // namespace

std::shared_ptr<WindowHandover> MakeWindowHandover(QObject& window) {
  auto* dispatcher = new Dispatcher(&window);
  auto handover = std::make_shared<WindowHandover>([dispatcher] {
    QMetaObject::invokeMethod(
        dispatcher, [dispatcher] { dispatcher->handover->RunWaiting(); }, Qt::QueuedConnection);
  });
  dispatcher->handover = handover.get();
  return handover;
}
