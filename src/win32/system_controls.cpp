/*
 * Makes the system's own controls as children of a parent window, each in the given font, and adds
 * what each kind needs beyond the system's control. The drop-down list is sized twice: its window
 * height sets the dropped part, and the selection field's item height is corrected until the
 * closed box has the defined height. The owner-drawn label paints its text with no background, and
 * changing that text repaints the parent underneath it first. The edit helpers tell a one-line
 * edit box from other controls and paste only the first line of the clipboard into it.
 */
#include "win32/system_controls.h"

#include <commctrl.h>

#include "shell/one_line_text.h"
#include "win32/clipboard_text.h"
#include "win32/win32_text.h"

namespace vt {

namespace {

constexpr COLORREF kLabelColour = RGB(0, 128, 0);
// A combo box's window height is the closed box plus its dropped-down list, so this height is what
// sizes the dropped part.
constexpr int kDroppedHeight = 160;

// Siblings clip each other, so that the one on top stays on top when either paints.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

HWND Make(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, DWORD extended, RECT place,
          HFONT font) {
  HWND control =
      ::CreateWindowExW(extended, className, text.c_str(), style, place.left, place.top, place.right - place.left,
                        place.bottom - place.top, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  // The font is set without a redraw, since a new control has not been painted yet.
  if (control && font) ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

}  // namespace

HWND CreateDropDownList(HWND parent, const ControlDefinition& definition, RECT place, int closedHeight, HFONT font) {
  // The caller's place gives the left, top and width. Its height is replaced by the dropped
  // height.
  place.bottom = place.top + kDroppedHeight;
  HWND list = Make(parent, WC_COMBOBOXW, L"", kChild | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0, place, font);
  if (!list) return nullptr;
  for (const char* item : definition.items)
    ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOfUtf8(item).c_str()));
  ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(definition.selectedItem), 0);
  // The item heights are fitted only after the items are added.
  FitDropDownList(list, place, closedHeight);
  return list;
}

void FitDropDownList(HWND list, RECT place, int closedHeight) {
  place.bottom = place.top + kDroppedHeight;
  ::SetWindowPos(list, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  // Each row of the dropped-down list one pixel higher than the standard one.
  const LRESULT itemHeight = ::SendMessageW(list, CB_GETITEMHEIGHT, 0, 0);
  // The list rows are heightened before the field is measured, since the field's height can follow
  // the items'.
  if (itemHeight > 0) ::SendMessageW(list, CB_SETITEMHEIGHT, 0, itemHeight + 1);
  // The closed box as high as the definition says. Systems differ in what the field's
  // height includes, so it is measured again after each setting.
  auto excess = [&] {
    RECT closed;
    ::GetWindowRect(list, &closed);
    return static_cast<int>(closed.bottom - closed.top) - closedHeight;
  };
  // Item index -1 stands for the selection field, whose height sets the closed box's height.
  auto field = static_cast<int>(::SendMessageW(list, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  // At most three rounds, each correcting the field by the measured excess. A closed box of 25
  // pixels against a defined 23, with a field of 19, sets the field to 17. A negative excess grows
  // the field, and the loop ends when the field would reach zero or below.
  for (int attempt = 0; attempt < 3 && excess() != 0 && field > excess(); ++attempt) {
    field -= excess();
    ::SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

HWND CreatePushButton(HWND parent, const ControlDefinition& definition, RECT place, HFONT font) {
  return Make(parent, L"BUTTON", WideOfUtf8(definition.text),
              kChild | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE | BS_CENTER | BS_VCENTER, 0, place, font);
}

HWND CreateRadioButton(HWND parent, RECT place, HFONT font) {
  return Make(parent, L"BUTTON", L"", kChild | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, place, font);
}

HWND CreateOneLineEdit(HWND parent, RECT place, HFONT font) {
  HWND box = Make(parent, L"EDIT", L"", kChild | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, place, font);
  // Without this the edit box has the system's default limit, so longer pasted or set text would
  // be cut.
  if (box) ::SendMessageW(box, EM_SETLIMITTEXT, 0, 0);  // the platform's largest
  return box;
}

bool IsOneLineEdit(HWND control) {
  // A longer class name is cut at 15 characters and so never compares equal to "Edit". The
  // comparison ignores case.
  wchar_t className[16] = {};
  ::GetClassNameW(control, className, 16);
  return ::_wcsicmp(className, L"Edit") == 0 && (::GetWindowLongW(control, GWL_STYLE) & ES_MULTILINE) == 0;
}

void PasteFirstLine(HWND box) {
  // TRUE lets the user undo the paste. The line replaces the selection, or goes in at the caret
  // when nothing is selected.
  const std::wstring text = WideOfUtf16(FirstLineOf(AsUtf16(ReadClipboardText(box))));
  ::SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

HWND CreateTransparentLabel(HWND parent, RECT place, HFONT font) {
  // SS_OWNERDRAW leaves the painting to the parent, which is to call DrawTransparentLabel for it.
  return Make(parent, L"STATIC", L"", kChild | SS_OWNERDRAW, 0, place, font);
}

void SetTransparentLabelText(HWND label, const std::wstring& text) {
  ::SetWindowTextW(label, text.c_str());
  // What lies beneath is painted again first, so that the old text does not remain.
  HWND parent = ::GetParent(label);
  // The label's screen rectangle is mapped into the parent's client coordinates, and that area of
  // the parent is erased and repainted, the label included.
  RECT area;
  ::GetWindowRect(label, &area);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
  ::RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void DrawTransparentLabel(const DRAWITEMSTRUCT& item, HFONT font) {
  // One unit more than the length leaves room for the terminator. The string is then cut to the
  // length actually read.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(item.hwndItem)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(item.hwndItem, text.data(), static_cast<int>(text.size()))));
  RECT area = item.rcItem;
  // SaveDC and RestoreDC hand the DC back with its own font, colour and background mode.
  const int saved = ::SaveDC(item.hDC);
  ::SetBkMode(item.hDC, TRANSPARENT);
  ::SetTextColor(item.hDC, kLabelColour);
  ::SelectObject(item.hDC, font);
  ::DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ::RestoreDC(item.hDC, saved);
}

}  // namespace vt
