/*
 * Runs the program. It installs the out-of-memory message, ends early when another copy holds the
 * run folder, and otherwise loads the application and runs its message loop.
 */
#include "win32/program.h"

#include "platform/out_of_memory.h"
#include "win32/application.h"
#include "win32/message_loop.h"
#include "win32/single_instance.h"
#include "win32/win32_services.h"
#include "win32/win32_text.h"

namespace vt {

int RunProgram(const ApplicationSettings& settings) {
  // Installed first, so the error box can appear for anything that follows.
  TellWhenMemoryRunsOut([](const Text& text) {
    ::MessageBoxW(nullptr, ToWide(text).c_str(), L"信息：", MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
  });
  // Before either file is read or written.
  SingleInstance instance(settings.runDirectory);
  if (instance.Start() == StartInFolder::RunningCopyShown) return 0;
  if (instance.Start() == StartInFolder::ClosingCopyOutlastedWait) {
    Win32InformationBox informationBox;
    TellStillClosing(informationBox);
    return 0;
  }
  return RunWithHitTestRecord([&](HitTestRecord& hitTestRecord) {
    Application application(settings, hitTestRecord);
    application.Load();
    instance.ShowOnRequest(application.Window());
    // When the window is already gone after Load, the program ends with 0 and never enters the
    // loop.
    return application.Window().IsGone() ? 0 : RunMessageLoop(application.Window());
  });
}

}  // namespace vt
