#include "qt/termination_requests.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>

#include <atomic>

namespace vt {

namespace {

int wakeUp[2] = {-1, -1};
std::atomic<bool> requested{false};  // lock-free, so a signal handler may set it

void OnTerminationSignal(int) {
  requested = true;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
}

}  // namespace

TerminationRequests::TerminationRequests() : notifier_(nullptr) {
  if (wakeUp[0] < 0 && ::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
    }
    Close();
  });
  struct sigaction action {};
  action.sa_handler = &OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

bool TerminationRequests::Requested() { return requested; }

void TerminationRequests::CloseOnRequest(QWidget& window) {
  // A request already taken while the message box waited closed the box, and the failed
  // check destroys the window itself; one still in the pipe wakes the notifier again.
  window_ = &window;
}

void TerminationRequests::Close() {
  if (QWidget* box = QApplication::activeModalWidget()) box->close();
  if (window_) window_->close();
}

TerminationRequests::~TerminationRequests() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace vt
