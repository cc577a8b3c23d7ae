#pragma once

#include <memory>

#include "qt/chart_window.h"
#include "qt/main_window.h"
#include "qt/qt_collation.h"
#include "qt/qt_information_box.h"
#include "qt/qt_save_dialog.h"
#include "shell/shell.h"

namespace vt {

// The program's window in Qt, with the shell's handlers bound to its toolkit's events.
class Application : public WindowFrontEnd {
 public:
  // The save dialog is the toolkit's unless another is given.
  Application(ApplicationSettings settings, HitTestRecord& hitTestRecord, SaveDialog* saveDialog = nullptr);
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Builds the window hidden and goes through the start-up order; returns when the
  // first-activation handler has.
  void Load();
  void ShowAndActivate() override;

  MainWindow& Window() { return *window_; }
  ControlOperations& Controls() { return *controls_; }

 private:
  void Bind(const EventBinding& binding);
  void ShowListMenu(ControlName list, int row, QPoint globalPosition);

  ApplicationSettings settings_;
  HitTestRecord& hitTestRecord_;
  std::unique_ptr<MainWindow> window_;
  std::shared_ptr<ControlOperations> controls_;
  QtCollation collation_;
  QtInformationBox informationBox_;
  QtSaveDialog systemSaveDialog_;
  SaveDialog& saveDialog_;
  std::unique_ptr<QtChartView> chartView_;
  std::unique_ptr<Shell> shell_;
};

}  // namespace vt
