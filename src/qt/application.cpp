#include "qt/application.h"

#include <QAbstractButton>

#include "qt/controls.h"
#include "qt/qt_window_controls.h"
#include "qt/window_thread.h"

Application::Application(ApplicationSettings settings, HitTestRecord& hitTestRecord)
    : settings_(std::move(settings)), hitTestRecord_(hitTestRecord) {}

Application::~Application() {
  if (window_) window_->Thread()->Close();
}

void Application::Load() {
  window_ = std::make_unique<MainWindow>();
  controls_ = std::make_shared<QtWindowControls>(*window_);
  shell_ = std::make_unique<Shell>(settings_, ShellServices{controls_, std::make_shared<QtClipboard>(window_->Thread()),
                                                            collation_, informationBox_, hitTestRecord_});
  for (const EventBinding& binding : shell_->Bindings()) Bind(binding);
  StartUp(*shell_, *this);
}

void Application::ShowAndActivate() { window_->ShowAndActivate(); }

void Application::Bind(const EventBinding& binding) {
  MainWindow& window = *window_;
  auto handler = [handler = binding.handler] { handler({}); };
  switch (binding.event) {
    case WindowEvent::Created:
    case WindowEvent::FirstActivated:
      break;  // raised by the start-up order itself
    case WindowEvent::WillBeDestroyed:
      QObject::connect(&window, &MainWindow::willBeDestroyed, &window, handler);
      break;
    case WindowEvent::Clicked:
      QObject::connect(window.ControlAs<QAbstractButton>(binding.control), &QAbstractButton::clicked, &window, handler);
      break;
    case WindowEvent::TextChanged:
      QObject::connect(window.ControlAs<EditBox>(binding.control), &EditBox::textChangedEvent, &window, handler);
      break;
    case WindowEvent::LeftMousePressed:
      QObject::connect(window.ControlAs<ReportList>(binding.control), &ReportList::leftMousePressed, &window,
                       [pressed = binding.handler](int x, int y, int keyState) {
                         pressed({x, y, keyState});
                       });
      break;
  }
}
