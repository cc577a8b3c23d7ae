// The Scintilla trial on the Qt window (run it with QT_QPA_PLATFORM=offscreen): one
// ScintillaEditBase configured like the visitor box; prints the table of
// scintilla_trial_steps.h. With the argument `memory`, only the box holding 1,000,000 records.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QThread>

#include <ScintillaEditBase.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "scintilla_trial_steps.h"

namespace {

using Clock = std::chrono::steady_clock;

// An event posted from another thread every 5 ms with the time it was posted.
class ProbeEvent : public QEvent {
 public:
  // The custom type QEvent::User is what event() checks to tell a probe from any other event.
  explicit ProbeEvent(Clock::time_point sent) : QEvent(QEvent::User), sent(sent) {}
  Clock::time_point sent;
};

class QtTrialWindow : public QObject, public TrialWindow {
 public:
  QtTrialWindow() {
    box_.resize(150, 483);  // the visitor box's size in the window
    box_.show();
    // Qt hands a posted event to the object's own thread, and only when that thread takes its
    // events. So the gap between the time stamped here and the time it arrives shows how long the
    // window's thread was busy.
    poster_ = std::thread([this] {
      while (!stop_) {
        QCoreApplication::postEvent(this, new ProbeEvent(Clock::now()));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }
  ~QtTrialWindow() override {
    // The poster posts to this object, so it is stopped and joined before the box and the rest of
    // the window go away.
    stop_ = true;
    poster_.join();
  }

  ScintillaEditBase& Box() { return box_; }
  std::intptr_t Send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
    return box_.send(message, wParam, lParam);
  }
  void ProcessEvents() override {
    // Takes events for at most 1 ms, then sleeps 500 µs so that an idle loop does not spin.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  void PutOnClipboard(const std::u16string& text) override {
    QGuiApplication::clipboard()->setText(
        QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
  }
  std::u16string ClipboardText() override {
    const QString text = QGuiApplication::clipboard()->text();
    // The QString's buffer lives only as long as text does, so its units are copied into the
    // returned string.
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
  }
  void TypeAndPaint(char16_t character) override {
    const QString text{QChar(character)};
    // Key code 0 with the character as the event's text. sendEvent delivers it at once, and
    // repaint() paints before returning, so a timed call covers both the typing and the painting.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&box_, &press);
    box_.viewport()->repaint();
  }
  void ResetProbe() override { worst_ = Clock::duration{}; }
  double WorstWaitMs() const override { return std::chrono::duration<double, std::milli>(worst_).count(); }
  double MemoryMiB() const override {
    long pages = 0, resident = 0;
    // The second field of statm is resident pages. For example, 25,600 pages of 4096 bytes give
    // 100 MiB. If the file cannot be read, the result is 0.
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
      std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    // Keeps the longest delay since the last ResetProbe.
    worst_ = std::max(worst_, Clock::now() - static_cast<ProbeEvent*>(event)->sent);
    return true;
  }

 private:
  ScintillaEditBase box_;
  std::thread poster_;
  std::atomic<bool> stop_{false};
  Clock::duration worst_{};
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QtTrialWindow window;
  ScintillaTrial trial(window);
  // Routes every notification into the trial, which keeps its UTF-16 copy current from the
  // modification events.
  QObject::connect(&window.Box(), &ScintillaEditBase::notify, [&trial](Scintilla::NotificationData* n) {
    trial.Notified(static_cast<int>(n->nmhdr.code), static_cast<int>(n->modificationType), n->position, n->length,
                   n->text);
  });
  trial.Configure();
  if (argc > 1 && std::strcmp(argv[1], "memory") == 0) {
    trial.Memory(1'000'000);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in KiB, so dividing by 1024 gives MiB.
    std::printf("peak of the process: %.0f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  } else {
    trial.RunAll(550'000);
  }
  return 0;
}
