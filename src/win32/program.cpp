#include "win32/program.h"

#include "win32/application.h"
#include "win32/message_loop.h"
#include "win32/single_instance.h"

int RunProgram(const ApplicationSettings& settings) {
  // Before either file is read or written.
  SingleInstance instance(settings.runDirectory);
  if (!instance.IsOnlyCopy()) return 0;
  return RunWithHitTestRecord([&](HitTestRecord& hitTestRecord) {
    Application application(settings, hitTestRecord);
    application.Load();
    instance.ShowOnRequest(application.Window().Handle());
    return application.Window().IsGone() ? 0 : RunMessageLoop(application.Window());
  });
}
