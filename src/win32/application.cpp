#include "win32/application.h"

Application::Application(ApplicationSettings settings, HitTestRecord& hitTestRecord)
    : settings_(std::move(settings)), hitTestRecord_(hitTestRecord) {}

void Application::Load() {
  window_ = std::make_unique<Win32MainWindow>();
  controls_ = std::make_shared<Win32WindowControls>(*window_);
  shell_ = std::make_unique<Shell>(settings_, ShellServices{controls_, std::make_shared<Win32Clipboard>(*window_),
                                                            collation_, informationBox_, hitTestRecord_});
  if (!window_->IsBuilt()) return;
  window_->Listen([shell = shell_.get()](ControlName control, WindowEvent event, const PointerPress& press) {
    // The start-up order raises these two itself.
    if (event != WindowEvent::Created && event != WindowEvent::FirstActivated) shell->Raise(control, event, press);
  });
  StartUp(*shell_, *this);
}

void Application::ShowAndActivate() { window_->ShowAndActivate(); }
