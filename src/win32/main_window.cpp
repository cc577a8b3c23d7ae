/*
 * Builds and drives the program's main window. The constructor registers the class, sizes the
 * window from the 96-DPI definition at the primary monitor's scale, creates it and then creates
 * every control from the control table. The static window and subclass procedures hand messages to
 * the instance stored in GWLP_USERDATA and in the subclass data. Controls are found by name
 * through controls_ and by handle through names_; report list views are also kept in views_, which
 * outlives the window's handles so row counts stay readable. Other threads reach this thread
 * through the WindowHandover, whose wake callback posts kWakeMessage.
 */
#include "win32/main_window.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "win32/dpi.h"
#include "win32/system_controls.h"
#include "win32/win32_text.h"
#include "win32/window_class.h"
#include "win32/work_area.h"

namespace vt {

namespace {

constexpr wchar_t kWindowClass[] = L"VisitorTallyMainWindow";
// Posted by the handover's wake callback; handling it runs the waiting work on the window's
// thread.
constexpr UINT kWakeMessage = WM_APP + 1;
// Posted by RequestDestroy, so the destruction happens from the message loop after the caller has
// returned.
constexpr UINT kDestroyMessage = WM_APP + 2;
// One timer for all lists: row counts appear 50 ms after the first change, not once per append.
constexpr UINT_PTR kRowCountTimer = 2;
constexpr UINT kRowCountInterval = 50;  // milliseconds
constexpr int kIconResource = 1;
// No thick frame and no maximize box, so the user cannot resize the window; only code sets its
// size.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// WM_DPICHANGED_AFTERPARENT of Windows 10, which the headers for Windows 7 leave out: Scintilla
// takes its window's DPI again on it.
constexpr UINT kDpiChangedAfterParent = 0x02E3;

}  // namespace

// thread_ is declared before lists_ in the class, which is what lets lists_ be made from it here.
Win32MainWindow::Win32MainWindow()
    : thread_(std::make_shared<WindowHandover>([this] { ::PostMessageW(window_, kWakeMessage, 0, 0); })),
      lists_(std::make_shared<ReportLists>(thread_)) {
  lists_->Show(*this);
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  RegisterWindowClass(instance, kWindowClass, ::LoadIconW(instance, MAKEINTRESOURCEW(kIconResource)));
  // It opens on the primary monitor, at that monitor's scale where it fits.
  scale_ = WindowScale(DpiOfPrimaryMonitor(), ShownSize(), PrimaryWorkArea(), kWindowStyle);
  const SIZE size = scale_.Outer(definedOuter_);
  // Centred for the defined size, with an empty caption.
  const int left = (::GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
  const int top = (::GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
  window_ = ::CreateWindowExW(0, kWindowClass, L"", kWindowStyle, left, top, size.cx, size.cy, nullptr, nullptr,
                              instance, nullptr);
  // The window could not be made: closing the handover makes IsGone true, and no control exists.
  if (!window_) {
    thread_->Close();
    return;
  }
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure));
  // Fonts come first because MakeControl gives them to the controls.
  MakeFonts();
  BuildControls();
}

Win32MainWindow::~Win32MainWindow() {
  // The handover is closed first, so no queued work runs while the window is being torn down; the
  // fonts are deleted only after the controls that use them are gone.
  thread_->Close();
  if (window_) ::DestroyWindow(window_);
  DeleteFonts({dialogFont_, listFont_, labelFont_});
}

void Win32MainWindow::MakeFonts() {
  dialogFont_ = MakeFont(scale_.LayoutDpi(), 0);
  listFont_ = MakeFont(scale_.LayoutDpi(), 14, L"宋体");
  labelFont_ = MakeFont(scale_.LayoutDpi(), 16);
}

void Win32MainWindow::DeleteFonts(const std::array<HFONT, 3>& fonts) {
  for (HFONT font : fonts)
    if (font) ::DeleteObject(font);
}

// Example: a definition at left 10 and width 100 gives left 20 and right 220 when Scaled doubles
// pixels.
RECT Win32MainWindow::PlaceOf(const ControlDefinition& definition) const {
  return {Scaled(definition.left), Scaled(definition.top), Scaled(definition.left + definition.width),
          Scaled(definition.top + definition.height)};
}

SIZE Win32MainWindow::ShownSize() { return {kShownWindowWidth, kDefinedWindowHeight}; }

void Win32MainWindow::ApplyDpi(int monitorDpi, const RECT& suggested) {
  // Moved to a monitor of another scale: the same 96-DPI layout at the new one (where it fits
  // that monitor's work area), in fonts made for it, so that nothing is stretched.
  scale_ = WindowScale(monitorDpi, ShownSize(), WorkAreaOf(::MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST)),
                       kWindowStyle);
  // The old fonts are kept until every control has its new one, since a control would otherwise
  // still draw with a deleted font.
  const std::array<HFONT, 3> old = {dialogFont_, listFont_, labelFont_};
  MakeFonts();
  for (const ControlDefinition& definition : ControlTable()) {
    HWND control = Control(definition.name);
    // A control that could not be made has no window and is left out.
    if (!control) continue;
    const RECT place = PlaceOf(definition);
    ::SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    if (ReportListView* view = List(definition.name)) {
      view->ApplyScale(definition, listFont_, [this](int pixels) { return Scaled(pixels); });
    } else if (definition.kind == ControlKind::MultiLineEdit) {
      ::SendMessageW(control, kDpiChangedAfterParent, 0, 0);  // the box's font is in points
    } else {
      const bool label = definition.kind == ControlKind::TransparentLabel;
      ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(label ? labelFont_ : dialogFont_), TRUE);
      // The drop-down list is fitted again, since its height also sizes the list that opens.
      if (definition.kind == ControlKind::DropDownList) FitDropDownList(control, place, Scaled(definition.height));
    }
  }
  const SIZE size = scale_.Outer(definedOuter_);
  ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  // The suggested rectangle with the new size may reach past the monitor's work area.
  KeepInsideWorkArea(window_);
  ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  DeleteFonts(old);
}

void Win32MainWindow::BuildControls() {
  const auto& table = ControlTable();
  // Created from the last to the first, which is the order Tab visits them in.
  for (auto definition = table.rbegin(); definition != table.rend(); ++definition) {
    HWND control = MakeControl(*definition);
    if (!control) continue;
    controls_.emplace(definition->name, control);
    names_.emplace(control, definition->name);
    // Only controls with WS_TABSTOP join tabStops_, in creation order.
    if (::GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) tabStops_.push_back(control);
    ::SetWindowSubclass(control, &ControlProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
  }
  // Stacked so that the first of the table lies on top.
  for (const ControlDefinition& definition : table)
    if (HWND control = Control(definition.name))
      ::SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND Win32MainWindow::MakeControl(const ControlDefinition& definition) {
  const RECT place = PlaceOf(definition);
  switch (definition.kind) {
    case ControlKind::DropDownList:
      return CreateDropDownList(window_, definition, place, Scaled(definition.height), dialogFont_);
    case ControlKind::PushButton:
      return CreatePushButton(window_, definition, place, dialogFont_);
    case ControlKind::TransparentLabel:
      return CreateTransparentLabel(window_, place, labelFont_);
    case ControlKind::LineEdit:
      return CreateOneLineEdit(window_, place, dialogFont_);
    // The box is kept in visitorBox_, through which Text and the message handlers reach it rather
    // than by name.
    case ControlKind::MultiLineEdit: {
      LOGFONTW font{};
      ::GetObjectW(dialogFont_, sizeof font, &font);
      // The box's font is in points, which Scintilla turns into pixels at its monitor's DPI.
      visitorBox_ = Win32VisitorBox::Create(window_, place, font, DpiOf(window_));
      return visitorBox_ ? visitorBox_->Handle() : nullptr;
    }
    case ControlKind::RadioButton:
      return CreateRadioButton(window_, place, dialogFont_);
    case ControlKind::ReportList: {
      // The view draws its rows from lists_ by the list's name and is owned by views_.
      auto list = ReportListView::Create(
          window_, definition, place, listFont_, [this](int pixels) { return Scaled(pixels); },
          *lists_->Rows(definition.name));
      if (!list) return nullptr;
      HWND view = list->Handle();
      views_.emplace(definition.name, std::move(list));
      return view;
    }
  }
  // A kind the switch does not handle gives no control.
  return nullptr;
}

HWND Win32MainWindow::Control(ControlName name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

ControlName Win32MainWindow::NameOf(HWND control) const {
  const auto found = names_.find(control);
  return found == names_.end() ? ControlName() : found->second;
}

ReportListView* Win32MainWindow::List(ControlName list) const {
  const auto found = views_.find(list);
  return found == views_.end() ? nullptr : found->second.get();
}

void Win32MainWindow::Raise(ControlName control, WindowEvent event, const PointerPress& press) const {
  // A copy: a listener may add another.
  const std::vector<EventListener> listeners = listeners_;
  // Listeners run in the order they were added; one added during the loop is not called for this
  // event.
  for (const EventListener& listener : listeners) listener(control, event, press);
}

std::wstring Win32MainWindow::Text(ControlName control) const {
  // kMainWindow names the window itself, whose text is its caption.
  HWND handle = control == kMainWindow ? window_ : Control(control);
  if (!handle) return {};
  if (IsMultiLineEdit(control)) {
    // The multi-line box's text comes from the visitor box, widened into a wstring one unit at a
    // time.
    const SharedUnicode text = visitorBox_->Box().Text();
    return std::wstring(text->begin(), text->end());
  }
  // One more unit for the terminating null; the result is cut to what GetWindowTextW copied.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(handle)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
  return text;
}

int Win32MainWindow::ShownRowCount(ControlName list) const {
  const ReportListView* view = List(list);
  return view ? view->ShownRowCount() : 0;
}

void Win32MainWindow::SetOuterWidth(int width) {
  if (!window_) return;
  RECT outer;
  ::GetWindowRect(window_, &outer);
  // The width is stored at 96 DPI, so a later DPI change sizes the window from it again; the
  // current outer height is kept.
  definedOuter_.cx = std::clamp(width, 0, 32627);
  ::SetWindowPos(window_, nullptr, 0, 0, scale_.Outer(definedOuter_).cx, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Centred for its defined width, the narrowed window may start left of a scaled screen.
  KeepInsideWorkArea(window_);
}

void Win32MainWindow::RowsAppended(ControlName list) {
  ReportListView* view = List(list);
  // Read before RowsChanged runs, so a count that this call makes due is not taken for a timer
  // already running.
  const bool timerRuns = RowCountsDue();
  if (view && view->RowsChanged() && !timerRuns) ::SetTimer(window_, kRowCountTimer, kRowCountInterval, nullptr);
}

bool Win32MainWindow::RowCountsDue() const {
  return std::any_of(views_.begin(), views_.end(), [](const auto& list) { return list.second->RowCountDue(); });
}

void Win32MainWindow::ShowDueRowCounts() {
  ::KillTimer(window_, kRowCountTimer);
  for (auto& [name, view] : views_)
    if (view->RowCountDue()) view->ShowRowCount();
}

void Win32MainWindow::CellChanged(ControlName list, int row, int) {
  // The column is not needed; the view is told whether a bulk operation is under way.
  if (ReportListView* view = List(list)) view->CellChanged(row, lists_->InBulk());
}

void Win32MainWindow::BulkEnded() {
  for (auto& [name, view] : views_) view->BulkEnded();
}

void Win32MainWindow::HitTest(ControlName list, HitTestRecord& record) {
  HWND view = Control(list);
  if (!view) return;
  LVHITTESTINFO hit{};
  // The point is in the list view's client coordinates, and item is -1 when no row is hit.
  hit.pt = {record.x, record.y};
  ::SendMessageW(view, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  record.flags = hit.flags;
  record.item = hit.iItem;
  record.subItem = hit.iSubItem;
}

void Win32MainWindow::RowsReordered(ControlName list, const std::vector<int>& newPosition) {
  if (ReportListView* view = List(list)) view->RowsReordered(newPosition);
}

void Win32MainWindow::RequestDestroy() {
  if (window_) ::PostMessageW(window_, kDestroyMessage, 0, 0);
}

void Win32MainWindow::ShowAndActivate() {
  if (!window_) return;
  KeepInsideWorkArea(window_);
  ::ShowWindow(window_, SW_SHOW);
  ::SetForegroundWindow(window_);
  // The focus starts on the first control Tab visits.
  if (!tabStops_.empty()) ::SetFocus(tabStops_.front());
  // Painted before the first-activated handler, which may wait on the network for seconds.
  ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool Win32MainWindow::TakeKey(const MSG& message) {
  // Only key presses for this window or one of its children are taken; other windows' keys go on
  // to normal dispatch.
  if (message.message != WM_KEYDOWN || !window_ || (message.hwnd != window_ && !::IsChild(window_, message.hwnd)))
    return false;
  // GetKeyState is negative while the key is held down.
  const bool modified = ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0;
  if (message.wParam == VK_ESCAPE && !modified && ::GetKeyState(VK_SHIFT) >= 0) {
    // An open drop-down list takes Esc to close itself; otherwise it closes the window.
    HWND focus = ::GetFocus();
    for (HWND control = focus; control && control != window_; control = ::GetParent(control))
      if (::SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0)) return false;
    ::SendMessageW(window_, WM_CLOSE, 0, 0);
    return true;
  }
  if (message.wParam == VK_TAB && !modified && !tabStops_.empty()) {
    HWND focus = ::GetFocus();
    // -1 when the focus is in no tab stop.
    std::ptrdiff_t at = -1;
    for (std::size_t i = 0; i < tabStops_.size(); ++i)
      if (tabStops_[i] == focus || ::IsChild(tabStops_[i], focus)) at = static_cast<std::ptrdiff_t>(i);
    ::SetFocus(tabStops_[NextTabStop(at, tabStops_.size(), ::GetKeyState(VK_SHIFT) < 0)]);
    return true;
  }
  return false;
}

void Win32MainWindow::BeginDestruction() {
  // The guard stops a second run when WM_CLOSE, kDestroyMessage and WM_ENDSESSION follow each
  // other.
  if (beingDestroyed_ || IsGone()) return;
  beingDestroyed_ = true;
  if (closeBegun_) closeBegun_();
  Raise(kMainWindow, WindowEvent::WillBeDestroyed);
  thread_->Close();
  ::DestroyWindow(window_);
}

LRESULT CALLBACK Win32MainWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Until GWLP_USERDATA is set, messages get the default handling.
  return self ? self->HandleMessage(message, wParam, lParam) : ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      // Menu and accelerator commands carry no control handle, so their name is empty and they get
      // the default handling.
      const ControlName name = NameOf(reinterpret_cast<HWND>(lParam));
      if (name.empty()) break;
      if (HIWORD(wParam) == BN_CLICKED) Raise(name, WindowEvent::Clicked);
      // Changes made while settingText_ is set raise no TextChanged.
      if (HIWORD(wParam) == EN_CHANGE && !settingText_) Raise(name, WindowEvent::TextChanged);
      return 0;
    }
    case WM_NOTIFY: {
      auto& header = *reinterpret_cast<NMHDR*>(lParam);
      // Every notification from the visitor box goes to it; the owner-data list views are asked
      // for the text of each cell they draw.
      if (visitorBox_ && header.hwndFrom == visitorBox_->Handle()) {
        visitorBox_->Notified(header);
      } else if (header.code == LVN_GETDISPINFOW) {
        if (ReportListView* view = List(NameOf(header.hwndFrom)))
          view->FillCell(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
      }
      return 0;
    }
    case WM_DPICHANGED:
      // HIWORD(wParam) is the new vertical DPI, and lParam points to the rectangle the system
      // suggests.
      ApplyDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DRAWITEM:
      // Every owner-drawn item of this window is drawn as a transparent label.
      DrawTransparentLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), labelFont_);
      return TRUE;
    case WM_CLOSE:
    case kDestroyMessage:
      BeginDestruction();
      return 0;
    case kWakeMessage:
      thread_->RunWaiting();
      return 0;
    case WM_TIMER: {
      if (wParam == kRowCountTimer) {
        ShowDueRowCounts();
        return 0;
      }
      break;
    }
    case WM_QUERYENDSESSION:
      // The session may end; the saving happens on WM_ENDSESSION.
      return TRUE;
    case WM_ENDSESSION:
      // The session ends when this returns: the text is saved now, as for the close box.
      if (wParam) BeginDestruction();
      return 0;
    case WM_DESTROY:
      thread_->Close();
      ::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      HWND window = window_;
      // window_ is cleared before the default handling, so later calls see the window as gone; the
      // views forget their handles but stay in views_ for their row counts.
      window_ = nullptr;
      controls_.clear();
      names_.clear();
      tabStops_.clear();
      for (auto& [name, view] : views_) view->Forget();
      return ::DefWindowProcW(window, message, wParam, lParam);
    }
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Win32MainWindow::ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                   DWORD_PTR self) {
  return reinterpret_cast<Win32MainWindow*>(self)->HandleControlMessage(control, message, wParam, lParam);
}

LRESULT Win32MainWindow::HandleControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(control, &ControlProcedure, 0);
    return ::DefSubclassProc(control, message, wParam, lParam);
  }
  // The visitor box has the first say over its own messages, then a list view, then the one-line
  // edits' paste.
  if (visitorBox_ && control == visitorBox_->Handle())
    if (const auto taken = visitorBox_->TakeMessage(message, wParam, lParam)) return *taken;
  const ControlName name = NameOf(control);
  if (ReportListView* view = List(name)) {
    // The listeners capture the name by value, so they raise events for the list the message came
    // to.
    const ReportListView::Listeners listeners{[this, name](int x, int y, int keyState) {
                                                Raise(name, WindowEvent::LeftMousePressed, {x, y, keyState});
                                              },
                                              [this, name](int row, POINT screen) {
                                                if (menuRequest_) menuRequest_(name, row, screen);
                                              }};
    if (const auto taken = view->TakeMessage(message, wParam, lParam, listeners)) return *taken;
  }
  if (message == WM_PASTE && IsOneLineEdit(control)) {
    // Pasting into a one-line edit inserts only the first line of the clipboard text.
    PasteFirstLine(control);
    return 0;
  }
  return ::DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace vt
