#pragma once
// The program's window without its toolkit: which handler each event of which control runs,
// the services the handlers share, and the order of start-up. Each window front end builds
// the window from the control table, binds its toolkit's events through Bindings() and
// carries out the control operations.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "extract/extraction.h"
#include "platform/clipboard.h"
#include "platform/control_operations.h"
#include "platform/hit_test_record.h"
#include "platform/https_fetch.h"
#include "platform/information_box.h"
#include "platform/save_dialog.h"
#include "platform/text_collation.h"
#include "shell/chart_view.h"
#include "shell/list_commands.h"
#include "shell/list_menu.h"
#include "stats/statistics.h"
#include "store/settings_writes.h"
#include "store/visitor_text.h"

namespace vt {

struct ApplicationSettings {
  std::filesystem::path runDirectory;  // where the program keeps its two files
  HttpsFetchOptions versionFile;       // the published version file's address and TLS trust
  std::chrono::milliseconds fetchSearchBudget = kFetchSearchBudget;
};

// The window itself, as the bindings name it.
inline constexpr ControlName kMainWindow = "MainWindow";

enum class WindowEvent { Created, FirstActivated, WillBeDestroyed, Clicked, TextChanged, LeftMousePressed };

// What a left press passes: the point in the list's own area and the modifier keys (1 Ctrl,
// 2 Shift, 4 Alt); nothing for any other event.
struct PointerPress {
  int x = 0;
  int y = 0;
  int keyState = 0;
};

struct EventBinding {
  ControlName control;
  WindowEvent event;
  std::function<void(const PointerPress&)> handler;
};

// The services of a window front end that the handlers use.
struct ShellServices {
  std::shared_ptr<ControlOperations> window;
  std::shared_ptr<Clipboard> clipboard;
  TextCollation& collation;
  InformationBox& informationBox;
  HitTestRecord& hitTestRecord;
  SaveDialog& saveDialog;
  ChartView& chartView;
};

class Shell {
 public:
  Shell(ApplicationSettings settings, ShellServices services);

  // Every binding of the window definition; controls not named have no handler.
  const std::vector<EventBinding>& Bindings() const { return bindings_; }
  // Runs the handlers bound to the event of the control.
  void Raise(ControlName control, WindowEvent event, const PointerPress& press = {}) const;

  // The context menu of a report list, opened on a row (-1: on no row), and what its items
  // do. Beside the window definition: no control or event of it changes.
  std::vector<ListMenuItem> ListMenu(ControlName list, int row) const;
  void RunListCommand(ControlName list, int row, ListCommand command) const;

 private:
  void PrepareMainWindow();

  ApplicationSettings settings_;
  ShellServices services_;
  FetchServices fetch_;
  std::shared_ptr<VisitorTextState> visitorText_ = std::make_shared<VisitorTextState>();
  std::shared_ptr<SettingsWrites> settingsWrites_;
  std::shared_ptr<CountGeneration> countGeneration_ = std::make_shared<CountGeneration>();
  std::vector<EventBinding> bindings_;
};

// What the start-up order needs of a window front end beyond its bindings.
class WindowFrontEnd {
 public:
  virtual ~WindowFrontEnd() = default;
  // Shows the window, makes it the active window and paints it.
  virtual void ShowAndActivate() = 0;
};

// Raises the window's created event, shows the window and raises its first activation;
// returns when the first-activation handler (the version check) has.
void StartUp(const Shell& shell, WindowFrontEnd& window);

// Runs the program with the one hit-test record of the whole run, released by an
// end-of-program hook once the run is over; yields the run's exit code.
int RunWithHitTestRecord(const std::function<int(HitTestRecord&)>& run);

}  // namespace vt
