#pragma once

#include <memory>

#include "shell/shell.h"
#include "shell/window_operations.h"
#include "win32/chart_window.h"
#include "win32/main_window.h"
#include "win32/win32_services.h"

namespace vt {

// The program over the Win32 window: the window, its control operations and the shell with
// its bindings. Load() runs the start-up order up to the message loop.
class Application : public WindowFrontEnd {
 public:
  // The save dialog is the system's unless another is given.
  Application(ApplicationSettings settings, HitTestRecord& hitTestRecord, SaveDialog* saveDialog = nullptr);

  void Load();
  void ShowAndActivate() override;
  Win32MainWindow& Window() { return *window_; }
  ControlOperations& Controls() { return *controls_; }
  Win32ChartView& Chart() { return *chartView_; }

 private:
  void ShowListMenu(ControlName list, int row, POINT screen);

  ApplicationSettings settings_;
  HitTestRecord& hitTestRecord_;
  Win32Collation collation_;
  Win32InformationBox informationBox_;
  Win32SaveDialog systemSaveDialog_;
  SaveDialog& saveDialog_;
  std::unique_ptr<Win32MainWindow> window_;
  std::shared_ptr<WindowOperations> controls_;
  std::unique_ptr<Win32ChartView> chartView_;
  std::unique_ptr<Shell> shell_;
};

}  // namespace vt
