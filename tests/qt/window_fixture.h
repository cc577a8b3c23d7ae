/*
 * Provides the base fixture for window tests. Each test gets a fresh run directory, a chance to
 * lay down files, and then a loaded Application whose loader worker has finished, along with
 * helpers to find controls by name, click, type, and read cells, labels and the clipboard.
 * WaitUntil processes Qt events while it waits, so the program's queued work and timers keep
 * running. By default the version check is served by one shared TLS server whose file passes.
 */
#pragma once
// The real program window on the offscreen platform, in a temporary run directory.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "qt/application.h"
#include "qt/controls.h"
#include "qt/qt_text.h"
#include "platform/worker.h"
#include "support/tls_server.h"
#include "text/codepage.h"

// Literals in tests are written in UTF-8 and turned into the program's Text.
inline Text G(const char* utf8) { return FromUtf8(utf8); }

// Processes events until the condition holds; false when it did not within the time.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the deadline, so one already true returns true at once, even
  // with a zero limit.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Up to 5 ms of events per round, then a 1 ms sleep so the wait does not spin.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The version file as published for this version: the check lets the program run.
inline TlsServer& PassingVersionServer() {
  // A function-local static, so the server is started on first use and shared by every test in the
  // process.
  static TlsServer server(HttpResponse("200 OK", FromUtf8("版本【V20191028】")));
  return server;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runDirectory_ = std::filesystem::temp_directory_path() /
                    ("visitor-tally-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    // Removes any leftover directory from an earlier process that had the same id.
    std::filesystem::remove_all(runDirectory_);
    std::filesystem::create_directories(runDirectory_);
    // BeforeLoad must come before Start: the loader reads the run directory, and a derived
    // Settings may use objects that BeforeLoad creates.
    BeforeLoad();
    Start();
  }

  void TearDown() override {
    StopWorkers();
    // The application is destroyed only after its workers have stopped, and before its directory
    // is removed.
    application_.reset();
    std::filesystem::remove_all(runDirectory_);
  }

  // Runs before the window is loaded: a test's chance to lay down files.
  virtual void BeforeLoad() {}

  void Start() {
    application_ = std::make_unique<Application>(Settings(), hitTestRecord_);
    application_->Load();
    QApplication::setActiveWindow(&Window());
    StopWorkers();  // the loader
  }

  virtual ApplicationSettings Settings() {
    ApplicationSettings settings;
    settings.runDirectory = runDirectory_;
    settings.versionFile.url = PassingVersionServer().Url(kVersionPath);
    // Given so the program accepts the local test server's certificate.
    settings.versionFile.caFile = TlsServer::CaFile();
    return settings;
  }

  void StopWorkers() {
    // Fails the test if workers still run after WaitUntil's default 20 seconds.
    EXPECT_TRUE(WaitUntil([] { return RunningWorkerCount() == 0; }));
  }

  MainWindow& Window() { return application_->Window(); }
  WindowControls& Controls() { return application_->Controls(); }
  template <class Widget>
  Widget* Get(ControlName name) {
    auto* widget = Window().ControlAs<Widget>(name);
    // A missing control, or one of another class, fails the test but the null is still returned.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  void Click(ControlName button) { QTest::mouseClick(Get<QAbstractButton>(button), Qt::LeftButton); }
  void Type(ControlName box, const QString& text) {
    auto* edit = Get<QLineEdit>(box);
    edit->setFocus();
    QTest::keyClicks(edit, text);
  }
  Text Cell(ControlName list, int row, int column) { return Controls().CellText(list, row, column); }
  Text LabelText() { return FromQString(Get<QLabel>(control::透明标签1)->text()); }
  void SetClipboard(const Text& text) { QApplication::clipboard()->setText(ToQString(text)); }

  std::filesystem::path runDirectory_;
  HitTestRecord hitTestRecord_{};
  std::unique_ptr<Application> application_;
  static inline int counter_ = 0;
};
