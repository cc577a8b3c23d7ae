/*
 * Builds the Win32 main window, its control operations, the chart view and the shell, in that
 * order, because each later piece takes handles from the earlier ones. It then routes window
 * events and list menu requests to the shell and runs the start-up order. A list menu is built
 * from the shell's items and sends the chosen command back to it.
 */
#include "win32/application.h"

#include "win32/win32_clipboard.h"
#include "win32/win32_text.h"

namespace vt {

Application::Application(ApplicationSettings settings, HitTestRecord& hitTestRecord, SaveDialog* saveDialog)
    : settings_(std::move(settings)),
      hitTestRecord_(hitTestRecord),
      saveDialog_(saveDialog ? *saveDialog : systemSaveDialog_) {}

void Application::Load() {
  window_ = std::make_unique<Win32MainWindow>();
  controls_ = std::make_shared<WindowOperations>(window_->Handover(), window_->Toolkit(), window_->Lists(),
                                                 window_->VisitorBox() ? &window_->VisitorBox()->Box() : nullptr);
  chartView_ = std::make_unique<Win32ChartView>(window_->Handle());
  shell_ = std::make_unique<Shell>(
      settings_, ShellServices{controls_, std::make_shared<Win32Clipboard>(*window_), collation_, informationBox_,
                               hitTestRecord_, saveDialog_, *chartView_});
  // A window that was not built gets no listeners and no start-up, though the objects above still
  // exist.
  if (!window_->IsBuilt()) return;
  window_->Listen([shell = shell_.get()](ControlName control, WindowEvent event, const PointerPress& press) {
    // The start-up order raises these two itself.
    if (event != WindowEvent::Created && event != WindowEvent::FirstActivated) shell->Raise(control, event, press);
  });
  window_->OnMenuRequest([this](ControlName list, int row, POINT screen) { ShowListMenu(list, row, screen); });
  StartUp(*shell_, *this);
}

void Application::ShowAndActivate() { window_->ShowAndActivate(); }

void Application::ShowListMenu(ControlName list, int row, POINT screen) {
  HMENU menu = ::CreatePopupMenu();
  if (!menu) return;
  const std::vector<ListMenuItem> items = shell_->ListMenu(list, row);
  for (std::size_t i = 0; i < items.size(); ++i)
    ::AppendMenuW(menu, MF_STRING | (items[i].enabled ? MF_ENABLED : MF_GRAYED), i + 1, ToWide(items[i].label).c_str());
  // The chosen item's number comes back; 0 when none was chosen.
  const auto chosen =
      static_cast<std::size_t>(::TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                  screen.x, screen.y, window_->Handle(), nullptr));
  ::DestroyMenu(menu);
  // With TPM_RETURNCMD the choice comes back here rather than as WM_COMMAND, so the menu is
  // destroyed before the command runs.
  if (chosen >= 1 && chosen <= items.size()) shell_->RunListCommand(list, row, items[chosen - 1].command);
}

}  // namespace vt
