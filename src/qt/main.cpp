/*
 * Starts the toolkit, fills the settings from the executable's folder and build-time values, runs
 * the program and ends the process with its exit code.
 */
#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

#include "qt/program.h"

int main(int argc, char** argv) {
  using namespace vt;
  QApplication qtApplication(argc, argv);
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("visitor-tally")));
  ApplicationSettings settings;
  settings.runDirectory = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
  settings.versionFile.url = VISITOR_TALLY_VERSION_URL;
  settings.versionFile.caFile = VISITOR_TALLY_CA_FILE;
  const int exitCode = RunProgram(settings);
  // Workers still running end with the process: nobody waits for them.
  std::fflush(nullptr);
  // _Exit skips destructors and atexit handlers, so the fflush above is what writes out buffered
  // output.
  std::_Exit(exitCode);
}
