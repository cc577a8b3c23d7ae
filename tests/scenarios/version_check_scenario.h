#pragma once
// The version check against a real TLS server that answers each case's way, with the stored
// visitor text "访客文本" laid down; the message box answered as a user would.

#include "scenarios/scenario.h"

namespace vt {

struct CheckCase {
  const char* name;
  std::string response;
  TlsServer::Behaviour behaviour = TlsServer::Behaviour::Answer;
  bool refused = false;
};

inline void PrintTo(const CheckCase& checkCase, std::ostream* out) { *out << checkCase.name; }

class VersionCheck : public Scenario, public ::testing::WithParamInterface<CheckCase> {
 protected:
  void BeforeLoad() override {
    WriteBytes(VisitorFile(), G("访客文本"));
    server_ = std::make_unique<TlsServer>(GetParam().response, GetParam().behaviour);
    Window().AnswerInformationBoxes();
  }

  HttpsFetchOptions VersionFile() override {
    HttpsFetchOptions versionFile = Scenario::VersionFile();
    versionFile.url =
        GetParam().refused ? "https://127.0.0.1:" + std::to_string(UnusedPort()) + "/x" : server_->Url(kVersionPath);
    versionFile.totalTimeout = std::chrono::seconds(1);
    return versionFile;
  }

  std::unique_ptr<TlsServer> server_;
};

}  // namespace vt
