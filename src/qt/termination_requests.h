#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

namespace vt {

// A request of the system to end the program (SIGTERM at logout or shutdown, SIGINT, SIGHUP)
// closes the window like its close box, so the visitor text is saved as at any close. A
// request that comes while the window's thread waits (the version check) is kept until the
// window can take it; one that comes while a message box waits for the user closes the box.
class TerminationRequests : public QObject {
  Q_OBJECT

 public:
  TerminationRequests();
  ~TerminationRequests() override;

  // Whether a request has come; safe from any thread.
  static bool Requested();
  void CloseOnRequest(QWidget& window);

 private:
  void Close();

  QSocketNotifier* notifier_;
  QPointer<QWidget> window_;
};

}  // namespace vt
