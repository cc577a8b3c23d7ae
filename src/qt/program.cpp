#include "qt/program.h"

#include <QApplication>
#include <QThread>

#include <cstdio>

#include "platform/out_of_memory.h"
#include "qt/qt_information_box.h"
#include "qt/single_instance.h"
#include "qt/termination_requests.h"
#include "qt/toolkit_translations.h"
#include "text/codepage.h"

namespace vt {

int RunProgram(ApplicationSettings settings) {
  TellWhenMemoryRunsOut([](const Text& text) {
    std::fputs(ToUtf8(text).c_str(), stderr);
    std::fputs("\n", stderr);
    // A box only where the toolkit allows one: on the window's thread.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
      QtInformationBox().Show(text, FromUtf8("信息："));
  });
  // Before either file is read or written.
  SingleInstance instance(settings.runDirectory);
  if (instance.Start() == StartInFolder::RunningCopyShown) return 0;
  const auto translations = InstallToolkitTranslations(QLocale());
  if (instance.Start() == StartInFolder::ClosingCopyOutlastedWait) {
    QtInformationBox informationBox;
    TellStillClosing(informationBox);
    return 0;
  }

  // Taken from the start: one during the version check ends its wait and closes the window
  // once the check has returned.
  TerminationRequests terminationRequests;
  settings.versionFile.abandoned = &TerminationRequests::Requested;

  return RunWithHitTestRecord([&](HitTestRecord& hitTestRecord) {
    Application application(settings, hitTestRecord);
    application.Load();
    instance.ShowOnRequest(application.Window());
    terminationRequests.CloseOnRequest(application.Window());
    return application.Window().IsGone() ? 0 : QApplication::exec();
  });
}

}  // namespace vt
