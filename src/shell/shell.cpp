/*
 * Builds the window's event bindings and runs the start-up order. The constructor binds each
 * control's event to a handler that reaches the window through the shared ControlOperations and
 * through the settings writes the shell holds. Raise runs every matching binding in the order it
 * was bound. Start-up raises Created, which narrows the window and loads saved state on a worker,
 * then shows the window and raises FirstActivated for the version check.
 */
#include "shell/shell.h"

#include "platform/worker.h"
#include "shell/control_table.h"
#include "store/close_save.h"
#include "store/settings.h"
#include "store/store_files.h"
#include "text/codepage.h"
#include "update/version_check.h"

namespace vt {

Shell::Shell(ApplicationSettings settings, ShellServices services)
    : settings_(std::move(settings)),
      services_(std::move(services)),
      settingsWrites_(std::make_shared<SettingsWrites>(SettingsFile(settings_.runDirectory))) {
  fetch_ = FetchServices{services_.window, services_.clipboard, std::make_shared<FetchQueue>(),
                         &services_.informationBox, settings_.fetchSearchBudget};
  ControlOperations& window = *services_.window;
  const std::filesystem::path& run = settings_.runDirectory;
  auto bind = [&](ControlName control, WindowEvent event, std::function<void()> handler) {
    // Wraps a handler that needs no pointer data so it fits the binding's signature; the press is
    // ignored.
    bindings_.push_back({control, event, [handler = std::move(handler)](const PointerPress&) { handler(); }});
  };
  using E = WindowEvent;
  bind(kMainWindow, E::Created, [this] { PrepareMainWindow(); });
  bind(kMainWindow, E::FirstActivated,
       [this, &window] { PublishedVersionCheck(window, settings_.versionFile, services_.informationBox); });
  bind(kMainWindow, E::WillBeDestroyed, [this, &window] {
    SaveVisitorText(
        window, settings_.runDirectory, *visitorText_, *settingsWrites_,
        [this](const Text& text, const Text& title) { return services_.informationBox.AskToRetry(text, title); });
  });
  bind(role::kSortButton, E::Clicked, [this, &window] { SortStatisticsList(window, services_.collation); });
  SettingsWrites& writes = *settingsWrites_;
  // Each kept box saves its note under its own key whenever its text changes.
  for (const KeptBox& kept : KeptBoxes())
    bind(kept.box, E::TextChanged, [&window, &writes, kept] { SaveNote(window, writes, kept.box, kept.key); });
  bind(role::kClearButton, E::Clicked, [this, &window, run] { ClearVisitorText(window, run, *visitorText_); });
  // Slots 1 to 4 each get a button whose handler selects that slot.
  for (int slot = 1; slot <= 4; ++slot)
    bind(TitleSlotButton(slot), E::Clicked, [&window, &writes, slot] { SelectTitleSlot(window, writes, slot); });
  bind(role::kCountButton, E::Clicked, [this] { CountEntrySources(services_.window, countGeneration_); });
  bind(control::宝贝标题, E::TextChanged, [&window, &writes] { SaveItemTitle(window, writes); });
  bind(role::kAutomaticFetchButton, E::Clicked, [this] { AutomaticFetch(fetch_); });
  // Bound directly because it is the only handler that uses the press: it passes the press's point
  // and modifier keys on, together with the hit-test record.
  bindings_.push_back({control::超级列表框2, E::LeftMousePressed, [this, &window](const PointerPress& press) {
                         CopyClickedCell(window, *services_.clipboard, services_.hitTestRecord, press.x, press.y,
                                         press.keyState);
                       }});
  bind(role::kManualFetchButton, E::Clicked, [this] { ManualFetch(fetch_); });
}

void Shell::Raise(ControlName control, WindowEvent event, const PointerPress& press) const {
  // A control or event with no binding runs nothing, and several bindings for the same pair all
  // run.
  for (const EventBinding& binding : bindings_)
    if (binding.control == control && binding.event == event) binding.handler(press);
}

std::vector<ListMenuItem> Shell::ListMenu(ControlName list, int row) const {
  return ListMenuItems(list, services_.window->RowCount(list), row);
}

void Shell::RunListCommand(ControlName list, int row, ListCommand command) const {
  vt::RunListCommand(
      {*services_.window, *services_.clipboard, services_.saveDialog, services_.informationBox, services_.chartView},
      list, row, command);
}

void Shell::PrepareMainWindow() {
  // StartUp raises Created before showing the window, so the window is narrowed before it is first
  // shown.
  services_.window->SetOuterWidth(kShownWindowWidth);
  // The information box is touched only on the window's thread, and only while the window is.
  StartWorker([controls = services_.window, runDirectory = settings_.runDirectory, writes = settingsWrites_,
               visitorText = visitorText_, &informationBox = services_.informationBox] {
    // The worker holds its own copies of the shared pointers to the controls, settings writes and
    // visitor text, so they outlive this call while it loads.
    LoadSavedState(*controls, runDirectory, *writes, *visitorText, [&](const Text& text) {
      controls->RunAsOneOperation([&] { informationBox.Show(text, FromUtf8("信息：")); });
    });
  });
}

void StartUp(const Shell& shell, WindowFrontEnd& window) {
  shell.Raise(kMainWindow, WindowEvent::Created);
  window.ShowAndActivate();
  shell.Raise(kMainWindow, WindowEvent::FirstActivated);
}

int RunWithHitTestRecord(const std::function<int(HitTestRecord&)>& run) {
  std::vector<std::function<void()>> endOfProgramHooks;
  // The record lives on the heap until the hook deletes it after run returns.
  auto* hitTestRecord = new HitTestRecord{};
  endOfProgramHooks.push_back([hitTestRecord] { delete hitTestRecord; });
  const int exitCode = run(*hitTestRecord);
  for (const auto& hook : endOfProgramHooks) hook();
  return exitCode;
}

}  // namespace vt
