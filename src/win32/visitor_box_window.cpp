#include "win32/visitor_box_window.h"

#include <windowsx.h>

#include <algorithm>

#include <Scintilla.h>

#include "shell/box_bytes.h"
#include "text/codepage.h"
#include "text/utf8.h"
#include "win32/clipboard_text.h"
#include "win32/win32_services.h"
#include "win32/win32_text.h"

namespace vt {

namespace {

constexpr UINT_PTR kStepTimer = 0x5654;  // beside Scintilla's own timers of the window
constexpr UINT kStepMessage = WM_APP + 0x56;
// How long the box's steps may follow each other before the window's input, painting and
// the box's own idle work (wrapping lines, which takes Wine seconds for a long text) get a turn.
constexpr auto kStepsInARow = std::chrono::milliseconds(50);

bool IsDown(int key) { return ::GetKeyState(key) < 0; }

// The clipboard's keys, which the program handles: Ctrl+V and Shift+Insert, Ctrl+C and
// Ctrl+Insert, Ctrl+X and Shift+Delete.
std::optional<BoxCommand> ClipboardCommandOf(WPARAM key) {
  const bool ctrl = IsDown(VK_CONTROL), shift = IsDown(VK_SHIFT), alt = IsDown(VK_MENU);
  if (alt) return std::nullopt;
  if ((ctrl && !shift && key == 'V') || (shift && !ctrl && key == VK_INSERT)) return BoxCommand::Paste;
  if (ctrl && !shift && (key == 'C' || key == VK_INSERT)) return BoxCommand::Copy;
  if ((ctrl && !shift && key == 'X') || (shift && !ctrl && key == VK_DELETE)) return BoxCommand::Cut;
  return std::nullopt;
}

// The user's input that edits the text or moves the caret, which waits for what is still
// going into the box; releases, moves and the wheel do not.
bool IsInput(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_CHAR:
    case WM_DROPFILES:
      return true;
    default:
      return false;
  }
}

bool IsModifierKey(UINT message, WPARAM key) {
  return (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) &&
         (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_LWIN || key == VK_RWIN);
}

}  // namespace

std::unique_ptr<Win32VisitorBox> Win32VisitorBox::Create(HWND parent, RECT place, const LOGFONTW& font, int dpi) {
  static const bool registered = Scintilla_RegisterClasses(::GetModuleHandleW(nullptr)) != 0;
  if (!registered) return nullptr;
  HWND window = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"Scintilla", L"",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL, place.left,
                                  place.top, place.right - place.left, place.bottom - place.top, parent, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
  if (!window) return nullptr;
  std::unique_ptr<Win32VisitorBox> box(new Win32VisitorBox(window));
  const double points = font.lfHeight < 0 ? -font.lfHeight * 72.0 / dpi : 9.0;
  box->box_ = std::make_unique<VisitorBox>(static_cast<ScintillaControl&>(*box),
                                           BoxFont{UnicodeToUtf8(AsUtf16(font.lfFaceName), false), points});
  return box;
}

Win32VisitorBox::Win32VisitorBox(HWND window) : window_(window) {
  direct_ = reinterpret_cast<Direct>(::SendMessageW(window, SCI_GETDIRECTFUNCTION, 0, 0));
  directPointer_ = static_cast<std::intptr_t>(::SendMessageW(window, SCI_GETDIRECTPOINTER, 0, 0));
}

Win32VisitorBox::~Win32VisitorBox() = default;

std::intptr_t Win32VisitorBox::Send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  return direct_(directPointer_, message, wParam, lParam);
}

void Win32VisitorBox::ScheduleStep() {
  // A posted message comes before the user's input, painting and timers; a timer after them.
  if (std::chrono::steady_clock::now() - yielded_ < kStepsInARow)
    ::PostMessageW(window_, kStepMessage, 0, 0);
  else
    ::SetTimer(window_, kStepTimer, USER_TIMER_MINIMUM, nullptr);
}

std::u16string Win32VisitorBox::ClipboardText() { return AsUtf16(ReadClipboardText(window_)); }

void Win32VisitorBox::SetClipboardText(std::u16string_view text) { WriteClipboardText(window_, WideOfUtf16(text)); }

void Win32VisitorBox::Tell(const vt::Text& text) { Win32InformationBox().Show(text, FromUtf8("信息：")); }

std::optional<LRESULT> Win32VisitorBox::TakeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kStepTimer) {
    ::KillTimer(window_, kStepTimer);
    yielded_ = std::chrono::steady_clock::now();
    box_->Step();
    return 0;
  }
  if (message == kStepMessage) {
    box_->Step();
    return 0;
  }
  // Control characters come from keys the box handled or does not take (Ctrl+V, Ctrl+D...).
  if (message == WM_CHAR && wParam < 0x20) return 0;
  if (IsInput(message) && !IsModifierKey(message, wParam)) box_->FinishInsertions();
  switch (message) {
    case WM_KEYDOWN:
      if (const auto command = ClipboardCommandOf(wParam)) {
        box_->Run(*command);
        return 0;
      }
      break;
    case WM_IME_CHAR:
      // An input method's character, where it gives no composition string: the system would
      // pass it on as bytes of a code page.
      TypeCharacter(static_cast<char16_t>(wParam));
      return 0;
    case WM_PASTE:
      box_->Paste();
      return 0;
    case WM_COPY:
      box_->Copy();
      return 0;
    case WM_CUT:
      box_->Cut();
      return 0;
    case WM_CONTEXTMENU:
      ShowMenu(lParam);
      return 0;
    // Other programs (and accessibility tools) read and set the box's text as a window's text,
    // in UTF-16, where Scintilla would take and give bytes of its document.
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(box_->Text()->size());
    case WM_GETTEXT: {
      if (wParam == 0 || lParam == 0) return 0;
      const SharedUnicode text = box_->Text();
      const std::size_t length = std::min<std::size_t>(text->size(), wParam - 1);
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      std::copy_n(text->data(), length, buffer);
      buffer[length] = L'\0';
      return static_cast<LRESULT>(length);
    }
    case WM_SETTEXT: {
      const auto* text = reinterpret_cast<const wchar_t*>(lParam);
      const std::string bytes = BoxBytes(text ? AsUtf16(text) : std::u16string());
      Send(SCI_SETTEXT, 0, reinterpret_cast<std::intptr_t>(bytes.c_str()));
      return TRUE;
    }
    default:
      break;
  }
  return std::nullopt;
}

void Win32VisitorBox::TypeCharacter(char16_t unit) {
  if (unit >= 0xD800 && unit < 0xDC00) {
    highSurrogate_ = unit;
    return;
  }
  std::u16string character;
  if (highSurrogate_ && unit >= 0xDC00 && unit < 0xE000) character += highSurrogate_;
  character += unit;
  highSurrogate_ = 0;
  const std::string bytes = BoxBytes(character);
  Send(SCI_REPLACESEL, 0, reinterpret_cast<std::intptr_t>(bytes.c_str()));
}

void Win32VisitorBox::Notified(const NMHDR& header) {
  if (header.code != SCN_MODIFIED) return;
  const auto& notification = reinterpret_cast<const SCNotification&>(header);
  box_->Modified(notification.modificationType, notification.position, notification.length, notification.text);
}

void Win32VisitorBox::ShowMenu(LPARAM screenPoint) {
  POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  if (screenPoint == -1) {
    // The menu key or Shift+F10: at the caret.
    const auto caret = Send(SCI_GETCURRENTPOS, 0, 0);
    at = {static_cast<LONG>(Send(SCI_POINTXFROMPOSITION, 0, caret)),
          static_cast<LONG>(Send(SCI_POINTYFROMPOSITION, 0, caret))};
    ::ClientToScreen(window_, &at);
  }
  HMENU menu = ::CreatePopupMenu();
  if (!menu) return;
  const std::vector<BoxMenuItem> items = box_->MenuItems();
  for (std::size_t i = 0; i < items.size(); ++i)
    ::AppendMenuW(menu, MF_STRING | (items[i].enabled ? MF_ENABLED : MF_GRAYED), i + 1, ToWide(items[i].label).c_str());
  const auto chosen = static_cast<std::size_t>(::TrackPopupMenuEx(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, window_, nullptr));
  ::DestroyMenu(menu);
  if (chosen >= 1 && chosen <= items.size()) box_->Run(items[chosen - 1].command);
}

}  // namespace vt
