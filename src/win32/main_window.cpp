#include "win32/main_window.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "win32/clipboard_text.h"
#include "win32/win32_text.h"
#include "win32/window_class.h"

namespace {

constexpr wchar_t kWindowClass[] = L"VisitorTallyMainWindow";
constexpr UINT kWakeMessage = WM_APP + 1;
constexpr UINT kDestroyMessage = WM_APP + 2;
constexpr UINT_PTR kRowCountTimer = 2;
constexpr UINT kRowCountInterval = 50;  // milliseconds
constexpr int kIconResource = 1;
constexpr COLORREF kCellColour = RGB(0, 136, 255);
constexpr COLORREF kLabelColour = RGB(0, 128, 0);

HFONT MakeFont(int height, const wchar_t* face) {
  LOGFONTW font{};
  if (!face) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font = metrics.lfMessageFont;
  } else {
    ::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    font.lfCharSet = DEFAULT_CHARSET;
  }
  if (height != 0) {
    font.lfHeight = -height;  // negative: the character height
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
  }
  return ::CreateFontIndirectW(&font);
}

// The line before the first line break: a one-line box never holds one.
std::wstring FirstLine(const std::wstring& text) { return text.substr(0, text.find_first_of(L"\r\n")); }

bool IsEdit(HWND control) {
  wchar_t className[16] = {};
  ::GetClassNameW(control, className, 16);
  return ::_wcsicmp(className, L"Edit") == 0;
}
}  // namespace

Win32MainWindow::Win32MainWindow()
    : thread_(std::make_shared<WindowHandover>([this] { ::PostMessageW(window_, kWakeMessage, 0, 0); })) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  RegisterWindowClass(instance, kWindowClass, ::LoadIconW(instance, MAKEINTRESOURCEW(kIconResource)));
  HDC screen = ::GetDC(nullptr);
  dpi_ = std::max(96, ::GetDeviceCaps(screen, LOGPIXELSY));
  ::ReleaseDC(nullptr, screen);
  const int width = Scaled(kDefinedWindowWidth), height = Scaled(kDefinedWindowHeight);
  // Centred for the defined size, with an empty caption.
  const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  window_ = ::CreateWindowExW(0, kWindowClass, L"", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, left, top,
                              width, height, nullptr, nullptr, instance, nullptr);
  if (!window_) {
    thread_->Close();
    return;
  }
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure));
  dialogFont_ = MakeFont(0, nullptr);
  listFont_ = MakeFont(Scaled(14), L"宋体");
  labelFont_ = MakeFont(Scaled(16), nullptr);
  BuildControls();
}

Win32MainWindow::~Win32MainWindow() {
  thread_->Close();
  if (window_) ::DestroyWindow(window_);
  for (HFONT font : {dialogFont_, listFont_, labelFont_})
    if (font) ::DeleteObject(font);
}

void Win32MainWindow::BuildControls() {
  const auto& table = ControlTable();
  // Created from the last to the first, which is the order Tab visits them in.
  for (auto definition = table.rbegin(); definition != table.rend(); ++definition) {
    HWND control = MakeControl(*definition);
    if (!control) continue;
    controls_.emplace(definition->name, control);
    names_.emplace(control, definition->name);
    if (::GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) tabStops_.push_back(control);
    ::SetWindowSubclass(control, &ControlProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
  }
  // Stacked so that the first of the table lies on top.
  for (const ControlDefinition& definition : table)
    if (HWND control = Control(definition.name))
      ::SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND Win32MainWindow::MakeControl(const ControlDefinition& definition) {
  const wchar_t* className = L"BUTTON";
  // Siblings clip each other, so that the one on top stays on top when either paints.
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, extended = 0;
  int height = definition.height;
  std::wstring text;
  switch (definition.kind) {
    case ControlKind::DropDownList:
      className = WC_COMBOBOXW;
      style |= CBS_DROPDOWNLIST | WS_VSCROLL;
      height = 160;  // the dropped-down list's height
      break;
    case ControlKind::PushButton:
      style |= BS_PUSHBUTTON | BS_MULTILINE | BS_CENTER | BS_VCENTER;
      text = WideOfUtf8(definition.text);
      break;
    case ControlKind::TransparentLabel:
      className = L"STATIC";
      style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_OWNERDRAW;
      break;
    case ControlKind::LineEdit:
      className = L"EDIT";
      style |= ES_LEFT | ES_AUTOHSCROLL;
      extended = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::MultiLineEdit: {
      LOGFONTW font{};
      ::GetObjectW(dialogFont_, sizeof font, &font);
      visitorBox_ = Win32VisitorBox::Create(
          window_,
          {Scaled(definition.left), Scaled(definition.top), Scaled(definition.left + definition.width),
           Scaled(definition.top + definition.height)},
          font, dpi_);
      return visitorBox_ ? visitorBox_->Handle() : nullptr;
    }
    case ControlKind::RadioButton:
      style |= BS_AUTORADIOBUTTON;
      break;
    case ControlKind::ReportList:
      className = WC_LISTVIEWW;
      style |= LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
      extended = WS_EX_CLIENTEDGE;
      break;
  }
  HWND control = ::CreateWindowExW(extended, className, text.c_str(), style, Scaled(definition.left),
                                   Scaled(definition.top), Scaled(definition.width), Scaled(height), window_, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
  if (!control) return nullptr;
  const bool isList = definition.kind == ControlKind::ReportList;
  const bool isLabel = definition.kind == ControlKind::TransparentLabel;
  ::SendMessageW(control, WM_SETFONT,
                 reinterpret_cast<WPARAM>(isList    ? listFont_
                                          : isLabel ? labelFont_
                                                    : dialogFont_),
                 FALSE);
  switch (definition.kind) {
    case ControlKind::DropDownList: {
      for (const char* item : definition.items)
        ::SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOfUtf8(item).c_str()));
      ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(definition.selectedItem), 0);
      // Each row of the dropped-down list one pixel higher than the standard one.
      const LRESULT itemHeight = ::SendMessageW(control, CB_GETITEMHEIGHT, 0, 0);
      if (itemHeight > 0) ::SendMessageW(control, CB_SETITEMHEIGHT, 0, itemHeight + 1);
      // The closed box as high as the definition says. Systems differ in what the field's
      // height includes, so it is measured again after each setting.
      auto excess = [&] {
        RECT closed;
        ::GetWindowRect(control, &closed);
        return static_cast<int>(closed.bottom - closed.top) - Scaled(definition.height);
      };
      auto field = static_cast<int>(::SendMessageW(control, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
      for (int attempt = 0; attempt < 3 && excess() != 0 && field > excess(); ++attempt) {
        field -= excess();
        ::SendMessageW(control, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
      }
      break;
    }
    case ControlKind::LineEdit:
      ::SendMessageW(control, EM_SETLIMITTEXT, 0, 0);  // the platform's largest
      break;
    case ControlKind::ReportList: {
      ::SendMessageW(control, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                     LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
      ::SendMessageW(control, LVM_SETTEXTCOLOR, 0, kCellColour);
      ::SendMessageW(control, LVM_SETTEXTBKCOLOR, 0, RGB(255, 255, 255));
      ::SendMessageW(control, LVM_SETBKCOLOR, 0, RGB(255, 255, 255));
      int index = 0;
      for (const ListColumn& definedColumn : definition.columns) {
        std::wstring title = WideOfUtf8(definedColumn.title);
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.cx = Scaled(definedColumn.width);
        column.pszText = title.data();
        column.iSubItem = index;
        ::SendMessageW(control, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&column));
      }
      rows_.emplace(definition.name, std::make_unique<ReportRows>(definition.columns.size()));
      break;
    }
    default:
      break;
  }
  return control;
}

HWND Win32MainWindow::Control(ControlName name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

ControlName Win32MainWindow::NameOf(HWND control) const {
  const auto found = names_.find(control);
  return found == names_.end() ? ControlName() : found->second;
}

ReportRows* Win32MainWindow::Rows(ControlName list) {
  const auto found = rows_.find(list);
  return found == rows_.end() || !Control(list) ? nullptr : found->second.get();
}

void Win32MainWindow::Raise(ControlName control, WindowEvent event, const PointerPress& press) const {
  // A copy: a listener may add another.
  const std::vector<EventListener> listeners = listeners_;
  for (const EventListener& listener : listeners) listener(control, event, press);
}

std::wstring Win32MainWindow::Text(ControlName control) const {
  HWND handle = control == kMainWindow ? window_ : Control(control);
  if (!handle) return {};
  if (IsMultiLineEdit(control)) {
    const SharedUnicode text = visitorBox_->Box().Text();
    return std::wstring(text->begin(), text->end());
  }
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(handle)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
  return text;
}

void Win32MainWindow::SetEditText(ControlName box, const std::wstring& text) {
  HWND edit = Control(box);
  if (!edit) return;
  const bool wasSetting = std::exchange(settingText_, true);
  ::SetWindowTextW(edit, FirstLine(text).c_str());
  settingText_ = wasSetting;
  Raise(box, WindowEvent::TextChanged);
}

int Win32MainWindow::ShownRowCount(ControlName list) const {
  if (HWND view = Control(list)) return static_cast<int>(::SendMessageW(view, LVM_GETITEMCOUNT, 0, 0));
  const auto found = rows_.find(list);
  return found == rows_.end() ? 0 : found->second->RowCount();
}

void Win32MainWindow::SetLabelText(ControlName label, const std::wstring& text) {
  HWND control = Control(label);
  if (!control) return;
  ::SetWindowTextW(control, text.c_str());
  // What lies beneath is painted again first, so that the old text does not remain.
  RECT area;
  ::GetWindowRect(control, &area);
  ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&area), 2);
  ::RedrawWindow(window_, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32MainWindow::SetCaption(const std::wstring& caption) {
  if (window_) ::SetWindowTextW(window_, caption.c_str());
}

void Win32MainWindow::SetOuterWidth(int width) {
  if (!window_) return;
  RECT outer;
  ::GetWindowRect(window_, &outer);
  ::SetWindowPos(window_, nullptr, 0, 0, Scaled(std::clamp(width, 0, 32627)), outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

void AddOnce(std::vector<ControlName>& lists, ControlName list) {
  if (std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
}

}  // namespace

void Win32MainWindow::RowsChanged(ControlName list) {
  HWND view = Control(list);
  ReportRows* rows = Rows(list);
  if (!view || !rows) return;
  // Rows go only all at once, and then at once: no paint may ask for a row that is gone.
  if (rows->RowCount() == 0) {
    std::erase(countsDue_, list);
    ShowRowCount(list);
    return;
  }
  if (countsDue_.empty()) ::SetTimer(window_, kRowCountTimer, kRowCountInterval, nullptr);
  AddOnce(countsDue_, list);
}

void Win32MainWindow::ShowDueRowCounts() {
  ::KillTimer(window_, kRowCountTimer);
  for (ControlName list : std::exchange(countsDue_, {})) ShowRowCount(list);
}

void Win32MainWindow::CellChanged(ControlName list, int row) {
  if (bulk_ > 0) {
    AddOnce(repaintsDue_, list);
  } else if (HWND view = Control(list)) {
    ::SendMessageW(view, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
  }
}

void Win32MainWindow::EndBulk() {
  if (--bulk_ > 0) return;
  for (ControlName list : std::exchange(repaintsDue_, {}))
    if (HWND view = Control(list)) ::InvalidateRect(view, nullptr, FALSE);
}

void Win32MainWindow::ShowRowCount(ControlName list) {
  HWND view = Control(list);
  ReportRows* rows = Rows(list);
  if (!view || !rows) return;
  if (rows->RowCount() == 0)
    ::SendMessageW(view, LVM_DELETEALLITEMS, 0, 0);
  else
    ::SendMessageW(view, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows->RowCount()),
                   LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

void Win32MainWindow::RowsReordered(ControlName list, const std::vector<int>& newPosition) {
  HWND view = Control(list);
  if (!view) return;
  // The selection follows its row.
  const auto selected = static_cast<int>(::SendMessageW(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (selected >= 0 && static_cast<std::size_t>(selected) < newPosition.size()) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(view, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(view, LVM_SETITEMSTATE, static_cast<WPARAM>(newPosition[static_cast<std::size_t>(selected)]),
                   reinterpret_cast<LPARAM>(&state));
  }
  ::InvalidateRect(view, nullptr, FALSE);
}

void Win32MainWindow::RequestDestroy() {
  if (window_) ::PostMessageW(window_, kDestroyMessage, 0, 0);
}

void Win32MainWindow::ShowAndActivate() {
  if (!window_) return;
  ::ShowWindow(window_, SW_SHOW);
  ::SetForegroundWindow(window_);
  if (!tabStops_.empty()) ::SetFocus(tabStops_.front());
  // Painted before the first-activated handler, which may wait on the network for seconds.
  ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool Win32MainWindow::TakeKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || !window_ || (message.hwnd != window_ && !::IsChild(window_, message.hwnd)))
    return false;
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
    std::ptrdiff_t at = -1;
    for (std::size_t i = 0; i < tabStops_.size(); ++i)
      if (tabStops_[i] == focus || ::IsChild(tabStops_[i], focus)) at = static_cast<std::ptrdiff_t>(i);
    ::SetFocus(tabStops_[NextTabStop(at, tabStops_.size(), ::GetKeyState(VK_SHIFT) < 0)]);
    return true;
  }
  return false;
}

void Win32MainWindow::BeginDestruction() {
  if (beingDestroyed_ || IsGone()) return;
  beingDestroyed_ = true;
  if (closeBegun_) closeBegun_();
  Raise(kMainWindow, WindowEvent::WillBeDestroyed);
  thread_->Close();
  ::DestroyWindow(window_);
}

void Win32MainWindow::FillCell(NMLVDISPINFOW& request) {
  if (!(request.item.mask & LVIF_TEXT) || !request.item.pszText || request.item.cchTextMax <= 0) return;
  ReportRows* rows = Rows(NameOf(request.hdr.hwndFrom));
  const std::u16string cell = rows ? rows->CellUnicode(request.item.iItem, request.item.iSubItem) : std::u16string();
  const std::size_t length = std::min(cell.size(), static_cast<std::size_t>(request.item.cchTextMax - 1));
  std::copy_n(cell.data(), length, request.item.pszText);
  request.item.pszText[length] = L'\0';
}

void Win32MainWindow::DrawLabel(const DRAWITEMSTRUCT& item) {
  // Only the text: whatever lies beneath shows through.
  std::wstring text = Text(NameOf(item.hwndItem));
  RECT area = item.rcItem;
  const int saved = ::SaveDC(item.hDC);
  ::SetBkMode(item.hDC, TRANSPARENT);
  ::SetTextColor(item.hDC, kLabelColour);
  ::SelectObject(item.hDC, labelFont_);
  ::DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ::RestoreDC(item.hDC, saved);
}

void Win32MainWindow::Paste(HWND box) {
  const std::wstring text = FirstLine(ReadClipboardText(box));
  ::SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void Win32MainWindow::RequestMenu(HWND list, LPARAM screenPoint) {
  if (!menuRequest_) return;
  POINT at{};
  int row = -1;
  if (screenPoint == -1) {
    // The menu key or Shift+F10: the selected row, the menu below it.
    row = static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    RECT item{};
    item.left = LVIR_BOUNDS;
    if (row >= 0 && ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)))
      at = {item.left, item.bottom};
  } else {
    // The row under the right button's press, which the list has selected.
    LVHITTESTINFO hit{};
    hit.pt = rightPress_;
    ::SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    row = hit.iItem;
    at = rightPress_;
  }
  ::ClientToScreen(list, &at);
  menuRequest_(NameOf(list), row, at);
}

LRESULT CALLBACK Win32MainWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  return self ? self->HandleMessage(message, wParam, lParam) : ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const ControlName name = NameOf(reinterpret_cast<HWND>(lParam));
      if (name.empty()) break;
      if (HIWORD(wParam) == BN_CLICKED) Raise(name, WindowEvent::Clicked);
      if (HIWORD(wParam) == EN_CHANGE && !settingText_) Raise(name, WindowEvent::TextChanged);
      return 0;
    }
    case WM_NOTIFY: {
      auto& header = *reinterpret_cast<NMHDR*>(lParam);
      if (visitorBox_ && header.hwndFrom == visitorBox_->Handle())
        visitorBox_->Notified(header);
      else if (header.code == LVN_GETDISPINFOW)
        FillCell(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
      return 0;
    }
    case WM_DRAWITEM:
      DrawLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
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
      window_ = nullptr;
      controls_.clear();
      names_.clear();
      tabStops_.clear();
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
  if (visitorBox_ && control == visitorBox_->Handle() && message != WM_NCDESTROY)
    if (const auto taken = visitorBox_->TakeMessage(message, wParam, lParam)) return *taken;
  switch (message) {
    case WM_PASTE:
      // A one-line box keeps the first line.
      if (!IsEdit(control)) break;
      Paste(control);
      return 0;
    case WM_LBUTTONDOWN: {
      const ControlName name = NameOf(control);
      if (rows_.count(name) == 0) break;
      // Raised before the list handles the press, which then selects the row as usual.
      const int keyState =
          ((wParam & MK_CONTROL) ? 1 : 0) | ((wParam & MK_SHIFT) ? 2 : 0) | (::GetKeyState(VK_MENU) < 0 ? 4 : 0);
      Raise(name, WindowEvent::LeftMousePressed,
            {std::max(0, GET_X_LPARAM(lParam)), std::max(0, GET_Y_LPARAM(lParam)), keyState});
      break;
    }
    case WM_RBUTTONDOWN:
      rightPress_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      break;
    case WM_CONTEXTMENU:
      if (rows_.count(NameOf(control)) == 0) break;
      RequestMenu(control, lParam);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
      // The menu key, and Shift+F10, open a list's menu when pressed; their releases are
      // taken too, so that no second request follows from the system.
      const bool menuKey = wParam == VK_APPS || (wParam == VK_F10 && ::GetKeyState(VK_SHIFT) < 0);
      if (!menuKey || rows_.count(NameOf(control)) == 0) break;
      if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) RequestMenu(control, -1);
      return 0;
    }
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(control, &ControlProcedure, 0);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(control, message, wParam, lParam);
}
