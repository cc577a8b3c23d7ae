/*
 * Connects the shell to the Qt window. The constructor stores the settings and picks the save
 * dialog. Load builds the main window, wraps its controls in WindowOperations, and creates the
 * chart view and the Shell with its services. It then connects each of the shell's event bindings
 * and both report lists' menu requests to Qt signals, and runs StartUp. window_ stays null until
 * Load, so Window, Controls and ShowAndActivate need Load to have run first.
 */
#include "qt/application.h"

#include <QAbstractButton>
#include <QMenu>

#include "qt/qt_clipboard.h"
#include "qt/qt_text.h"
#include "qt/visitor_box_widget.h"
#include "qt/widgets.h"
#include "qt/window_thread.h"
#include "shell/window_operations.h"

namespace vt {

Application::Application(ApplicationSettings settings, HitTestRecord& hitTestRecord, SaveDialog* saveDialog)
    : settings_(std::move(settings)),
      hitTestRecord_(hitTestRecord),
      saveDialog_(saveDialog ? *saveDialog : systemSaveDialog_) {}

Application::~Application() {
  // window_ is null if Load never ran, and then nothing is closed.
  if (window_) window_->Handover()->Close();
}

void Application::Load() {
  window_ = std::make_unique<MainWindow>();
  // box is null when that control is not a VisitorBoxWidget, and WindowOperations then gets
  // nullptr.
  auto* box = window_->ControlAs<VisitorBoxWidget>(control::编辑框5);
  controls_ = std::make_shared<WindowOperations>(window_->Handover(), window_->Toolkit(), window_->Lists(),
                                                 box ? &box->Box() : nullptr);
  // Made before the shell, which takes a reference to it; shell_ is declared later, so it is
  // destroyed first.
  chartView_ = std::make_unique<QtChartView>(*window_);
  shell_ = std::make_unique<Shell>(
      settings_, ShellServices{controls_, std::make_shared<QtClipboard>(window_->Handover()), collation_,
                               informationBox_, hitTestRecord_, saveDialog_, *chartView_});
  for (const EventBinding& binding : shell_->Bindings()) Bind(binding);
  // Each list's name is captured, so the shell learns which list and row the menu is for.
  for (const ControlName list : {control::超级列表框1, control::超级列表框2})
    QObject::connect(window_->ControlAs<ReportList>(list), &ReportList::menuRequested, window_.get(),
                     [this, list](int row, QPoint at) { ShowListMenu(list, row, at); });
  StartUp(*shell_, *this);
}

void Application::ShowAndActivate() { window_->ShowAndActivate(); }

void Application::ShowListMenu(ControlName list, int row, QPoint globalPosition) {
  // Parented to the window and deleted when closed, so each popup's menu goes away after use.
  auto* menu = new QMenu(window_.get());
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const ListMenuItem& item : shell_->ListMenu(list, row)) {
    QAction* action = menu->addAction(ToQString(item.label));
    action->setEnabled(item.enabled);
    QObject::connect(action, &QAction::triggered, window_.get(),
                     [this, list, row, command = item.command] { shell_->RunListCommand(list, row, command); });
  }
  menu->popup(globalPosition);
}

void Application::Bind(const EventBinding& binding) {
  MainWindow& window = *window_;
  // For events that carry nothing, the shell's handler gets an empty argument.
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

}  // namespace vt
