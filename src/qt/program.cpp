#include "qt/program.h"

#include <QApplication>

#include <functional>
#include <vector>

#include "qt/single_instance.h"
#include "qt/termination_requests.h"
#include "qt/toolkit_translations.h"

int RunProgram(ApplicationSettings settings) {
  // Before either file is read or written.
  SingleInstance instance(settings.runDirectory);
  if (!instance.IsOnlyCopy()) return 0;
  const auto translations = InstallToolkitTranslations(QLocale());

  std::vector<std::function<void()>> endOfProgramHooks;
  // One hit-test record for the whole run, released when the program ends.
  auto* hitTestRecord = new HitTestRecord{};
  endOfProgramHooks.push_back([hitTestRecord] { delete hitTestRecord; });

  // Taken from the start: one during the version check ends its wait and closes the window
  // once the check has returned.
  TerminationRequests terminationRequests;
  settings.versionFile.abandoned = &TerminationRequests::Requested;

  int exitCode = 0;
  {
    Application application(settings, *hitTestRecord);
    application.Load();
    instance.ShowOnRequest(application.Window());
    terminationRequests.CloseOnRequest(application.Window());
    if (!application.Window().IsGone()) exitCode = QApplication::exec();
  }
  for (const auto& hook : endOfProgramHooks) hook();
  return exitCode;
}
