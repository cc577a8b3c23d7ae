#pragma once
// The real window on the offscreen platform for the benchmarks, with a local version server
// that lets it run, and a probe of how late the window answers posted events.

#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <Scintilla.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/worker.h"
#include "qt/application.h"
#include "qt/visitor_box_widget.h"
#include "qt/widgets.h"
#include "support/tls_server.h"

namespace vt {

class BenchWindow {
 public:
  BenchWindow()
      : server_(HttpResponse("200 OK", FromUtf8("版本【V20191028】"))),
        directory_(std::filesystem::temp_directory_path() / ("visitor-tally-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    ApplicationSettings settings;
    settings.runDirectory = directory_;
    settings.versionFile.url = server_.Url(kVersionPath);
    settings.versionFile.caFile = TlsServer::CaFile();
    application_ = std::make_unique<Application>(settings, record_);
    // A fetch that tells of lines it could not search waits for the message to be answered,
    // as a user would at once.
    QObject::connect(&answerer_, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    answerer_.start(5);
    application_->Load();
    WaitForWorkers();
  }
  ~BenchWindow() {
    WaitForWorkers();
    application_.reset();
    std::filesystem::remove_all(directory_);
  }

  ControlOperations& Controls() { return application_->Controls(); }
  void Click(ControlName button) { application_->Window().ControlAs<QAbstractButton>(button)->click(); }
  QPixmap Picture() { return application_->Window().grab(); }
  // Takes events until what goes into the visitor box a piece at a time is all in.
  void WaitUntilTheBoxIsFilled() {
    while (Box().Box().IsInserting()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  // Takes events for a while, as the window does while the user looks.
  void Idle(std::chrono::milliseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  void TypeAtTheStartOfTheBox(const QString& text) {
    Box().send(SCI_GOTOPOS, 0);
    TypeIntoTheBox(text);
  }
  // Keys as the keyboard delivers them, and the box painted after them.
  void TypeIntoTheBox(const QString& text) {
    for (const QChar character : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
      QCoreApplication::sendEvent(&Box(), &press);
      Box().viewport()->repaint();
    }
  }
  void PasteIntoTheBox() {
    Box().setFocus();
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(&Box(), &paste);
  }
  // The close box; returns once the window is gone, its text saved.
  void Close() { application_->Window().close(); }
  const std::filesystem::path& RunDirectory() const { return directory_; }
  VisitorBoxWidget& Box() { return *application_->Window().ControlAs<VisitorBoxWidget>(control::编辑框5); }
  void Choose(ControlName list, int item) { application_->Window().ControlAs<QComboBox>(list)->setCurrentIndex(item); }

  static void WaitForWorkers() {
    while (RunningWorkerCount() > 0) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    QCoreApplication::processEvents();
  }

 private:
  TlsServer server_;
  std::filesystem::path directory_;
  HitTestRecord record_{};
  QTimer answerer_;
  std::unique_ptr<Application> application_;
};

// The longest time a posted event waited for the window's thread while the probe ran.
class ResponsivenessProbe {
 public:
  ResponsivenessProbe() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const auto now = std::chrono::steady_clock::now();
      worst_ = std::max(worst_, now - last_);
      last_ = now;
    });
    timer_.start(5);
  }
  double WorstLatencyMs() const { return std::chrono::duration<double, std::milli>(worst_).count() - 5.0; }

 private:
  QTimer timer_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration worst_{};
};

// What the process holds now, in MiB.
inline double CurrentMemoryMiB() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

inline double PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace vt
