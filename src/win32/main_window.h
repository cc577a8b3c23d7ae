#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/control_table.h"
#include "shell/report_lists.h"
#include "shell/shell.h"
#include "shell/window_handover.h"
#include "shell/window_toolkit.h"
#include "win32/report_list_view.h"
#include "win32/visitor_box_window.h"
#include "win32/window_scale.h"

namespace vt {

// The one window of the program with its twenty-two controls, made of the system's own
// controls. The report lists are owner-data list views over our own rows, so they stay fast
// at a million rows.
class Win32MainWindow : private ReportListViews, private WindowToolkit {
 public:
  using EventListener = std::function<void(ControlName, WindowEvent, const PointerPress&)>;

  // Made hidden, with every control; IsBuilt() says whether the system made it.
  Win32MainWindow();
  ~Win32MainWindow();
  Win32MainWindow(const Win32MainWindow&) = delete;
  Win32MainWindow& operator=(const Win32MainWindow&) = delete;

  bool IsBuilt() const { return window_ != nullptr; }
  HWND Handle() const { return window_; }
  // The control's window; nullptr for an unknown name and once the window is gone.
  HWND Control(ControlName name) const;
  // The report lists' rows and operations; they outlive the window for workers that do.
  const std::shared_ptr<ReportLists>& Lists() const { return lists_; }
  const std::shared_ptr<WindowHandover>& Handover() const { return thread_; }
  bool IsGone() const { return !thread_->IsOpen(); }

  // Asked for a report list's context menu by the right button or the menu key, on a row
  // (-1: on no row), to be shown at a point of the screen.
  using MenuRequest = std::function<void(ControlName list, int row, POINT screen)>;
  void OnMenuRequest(MenuRequest request) { menuRequest_ = std::move(request); }
  // Listeners hear every event, in the order they were added.
  void Listen(EventListener listener) { listeners_.push_back(std::move(listener)); }
  // Called as the close begins, before the will-be-destroyed event, whose handler may wait
  // and save for seconds.
  void OnCloseBegun(std::function<void()> hook) { closeBegun_ = std::move(hook); }
  void Raise(ControlName control, WindowEvent event, const PointerPress& press = {}) const;

  std::wstring Text(ControlName control) const;
  void SetOuterWidth(int width) override;
  // The visitor box; nullptr once the window is gone.
  Win32VisitorBox* VisitorBox() const { return window_ ? visitorBox_.get() : nullptr; }
  // The rows a list shows; once the window is gone, those it held.
  int ShownRowCount(ControlName list) const;
  // Whether a list's view is yet to be told of rows added.
  bool RowCountsDue() const;
  void RequestDestroy() override;
  // What the shell's control operations ask of the window.
  WindowToolkit& Toolkit() { return *this; }
  // Shows the window, makes it the active window and paints it.
  void ShowAndActivate();

  // Takes the keys the window handles itself before any control does (Esc and Tab); true
  // when the message was taken.
  bool TakeKey(const MSG& message);

  // The controls in the order Tab visits them.
  const std::vector<HWND>& TabStops() const { return tabStops_; }
  // The name of a control of this window; empty for any other window.
  ControlName NameOf(HWND control) const;
  // Pixels of the window definition, in the screen's pixels.
  int Scaled(int pixels) const { return scale_.Scaled(pixels); }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
  void BuildControls();
  HWND MakeControl(const ControlDefinition& definition);
  ReportListView* List(ControlName list) const;
  void RowsAppended(ControlName list) override;
  void RowsDeleting(ControlName) override {}
  void RowsDeleted(ControlName list) override { RowsAppended(list); }
  void CellChanged(ControlName list, int row, int column) override;
  void RowsReordering(ControlName) override {}
  void RowsReordered(ControlName list, const std::vector<int>& newPosition) override;
  void BulkBegun() override {}
  void BulkEnded() override;
  void HitTest(ControlName list, HitTestRecord& record) override;
  std::optional<std::u16string> LineText(ControlName box) override;
  void SetLineText(ControlName box, std::u16string_view text) override;
  bool IsChecked(ControlName button) override;
  void Check(ControlName button) override;
  int CurrentSelection(ControlName list) override;
  void SetLabelText(ControlName label, std::u16string_view text) override;
  void SetCaption(std::u16string_view caption) override;
  void ProcessPendingEvents() override;
  void BeginDestruction();
  void ShowDueRowCounts();
  void MakeFonts();
  static void DeleteFonts(const std::array<HFONT, 3>& fonts);
  // A control's place in the client area at the window's DPI.
  RECT PlaceOf(const ControlDefinition& definition) const;
  // WM_DPICHANGED: the window moved to a monitor of another scale.
  void ApplyDpi(int monitorDpi, const RECT& suggested);
  // The outer size the window is shown at, at 96 DPI.
  static SIZE ShownSize();

  HWND window_ = nullptr;
  WindowScale scale_;
  SIZE definedOuter_{kDefinedWindowWidth, kDefinedWindowHeight};  // at 96 DPI
  HFONT dialogFont_ = nullptr;
  HFONT listFont_ = nullptr;
  HFONT labelFont_ = nullptr;
  std::unordered_map<ControlName, HWND> controls_;
  std::unordered_map<HWND, ControlName> names_;
  std::unordered_map<ControlName, std::unique_ptr<ReportListView>> views_;
  std::vector<HWND> tabStops_;
  std::vector<EventListener> listeners_;
  std::function<void()> closeBegun_;
  MenuRequest menuRequest_;
  std::shared_ptr<WindowHandover> thread_;
  std::shared_ptr<ReportLists> lists_;
  std::unique_ptr<Win32VisitorBox> visitorBox_;
  bool settingText_ = false;
  bool beingDestroyed_ = false;
};

}  // namespace vt
