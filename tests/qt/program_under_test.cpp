// The real program with the run directory, version address and CA file of a test:
//   program_under_test RUN_DIRECTORY VERSION_URL CA_FILE [fetch|count|report|close TEXT]
// With "fetch" it presses "手动获取" once the loader is done; with "count" it then waits for
// the fetch and presses "统计". Just before its last press it creates the file "pressed" in
// the run directory. With "report" it writes the visitor box's text (UTF-8) to the file
// "shown" once the loader is done. With "close" it puts TEXT into the visitor box once the
// loader is done and closes the window; as the close begins it creates the file "closing".
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/worker.h"
#include "qt/main_window.h"
#include "qt/program.h"
#include "qt/qt_text.h"
#include "qt/visitor_box_widget.h"

int main(int argc, char** argv) {
  using namespace vt;
  if (argc < 4) return 2;
  QApplication qtApplication(argc, argv);
  ApplicationSettings settings;
  settings.runDirectory = argv[1];
  settings.versionFile.url = argv[2];
  settings.versionFile.caFile = argv[3];
  const std::string action = argc > 4 ? argv[4] : "";
  const QString text = argc > 5 ? QString::fromUtf8(argv[5]) : QString();
  auto create = [&](const char* name, const QString& content) {
    std::ofstream(settings.runDirectory / name, std::ios::binary) << content.toStdString();
  };
  QTimer presser;
  bool fetchPressed = false;
  auto press = [&](QWidget* window, const char* button, bool last) {
    if (last) create("pressed", QStringLiteral("1"));
    window->findChild<QAbstractButton*>(QString::fromUtf8(button))->click();
  };
  auto act = [&](MainWindow* window) {
    auto* visitorBox = window->findChild<VisitorBoxWidget*>(QString::fromUtf8("编辑框5"));
    if (action == "report") {
      presser.stop();
      create("shown", ToQString(FromUtf16(*visitorBox->Box().Text())));
    } else if (action == "close") {
      presser.stop();
      SetVisitorBoxText(*window->Handover(), visitorBox->Box(), ToUtf16(FromQString(text)));
      QObject::connect(window, &MainWindow::closeBegun, [&] { create("closing", QStringLiteral("1")); });
      window->close();
    } else if (!fetchPressed) {
      fetchPressed = true;
      press(window, "按钮1", action == "fetch");
      if (action == "fetch") presser.stop();
    } else {
      presser.stop();
      press(window, "按钮4", true);
    }
  };
  QObject::connect(&presser, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == "MainWindow" && window->windowTitle() == QString::fromUtf8("加载完成") &&
          RunningWorkerCount() == 0)
        act(qobject_cast<MainWindow*>(window));
    }
  });
  if (!action.empty()) presser.start(20);
  const int exitCode = RunProgram(settings);
  std::fflush(nullptr);
  std::_Exit(exitCode);
}
