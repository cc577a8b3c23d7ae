#pragma once
// A behaviour scenario: the real program's window, through its driver, in a temporary run
// directory, with a real TLS server answering the version check.

#include <gtest/gtest.h>

#include "code_page_literal.h"
#include "platform/worker.h"
#include "scenarios/window_driver.h"
#include "store/store_files.h"
#include "support/tls_server.h"
#include "temp_directory.h"

namespace vt {

// The version file as published for this version: the check lets the program run.
inline TlsServer& PassingVersionServer() {
  static TlsServer server(HttpResponse("200 OK", FromUtf8("版本【V20191028】")));
  return server;
}

// A visitors text of about two megabytes with what a web page gives: no-break and full-width
// spaces, CR LF, a character beyond the Basic Multilingual Plane, and an invalid byte.
inline Text LongVisitorText() {
  const Text line = Concat(G("来源 甲\u00A0乙\u3000丙\U0001F600"), "\xFF", G(" 访客1\r\n"));
  Text text;
  for (int i = 0; i < 60000; ++i) text += line;
  return text;
}

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    BeforeLoad();
    Start();
  }

  // Runs before the window is loaded: a scenario's chance to lay down files.
  virtual void BeforeLoad() {}
  virtual HttpsFetchOptions VersionFile() {
    HttpsFetchOptions versionFile;
    versionFile.url = PassingVersionServer().Url(kVersionPath);
    versionFile.caFile = TlsServer::CaFile();
    return versionFile;
  }

  virtual std::chrono::milliseconds FetchSearchBudget() { return kFetchSearchBudget; }

  void Start() {
    window_->Start({runDirectory_.path(), VersionFile(), FetchSearchBudget()});
    StopWorkers();  // the loader
  }
  // Ends the program as the user does and starts it again in the same run directory.
  void Restart() {
    window_->Close();
    ASSERT_TRUE(window_->IsGone());
    StopWorkers();
    Start();
  }
  void StopWorkers() {
    EXPECT_TRUE(window_->WaitUntil([] { return RunningWorkerCount() == 0; }));
  }

  std::filesystem::path SettingsFile() const { return vt::SettingsFile(runDirectory_.path()); }
  std::filesystem::path VisitorFile() const { return VisitorTextFile(runDirectory_.path()); }

  ControlOperations& Controls() { return window_->Controls(); }
  WindowDriver& Window() { return *window_; }
  void Click(ControlName control) { window_->Click(control); }
  void Type(ControlName box, const char* utf8) { window_->Type(box, G(utf8)); }
  Text Cell(ControlName list, int row, int column) { return Controls().CellText(list, row, column); }
  Text LabelText() { return window_->LabelText(); }

  TemporaryDirectory runDirectory_;
  std::unique_ptr<WindowDriver> window_ = MakeWindowDriver();
};

}  // namespace vt
