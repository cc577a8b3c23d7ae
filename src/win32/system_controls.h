#pragma once
// The window's controls of the system's own kinds, one function a kind and what each kind
// does beyond the system's control. (The report lists and the visitor box have classes of
// their own.) Each is made at its place in the parent's client area, in the given font.

#include <windows.h>

#include <string>

#include "shell/control_table.h"

namespace vt {

// A drop-down list whose dropped-down part is 160 pixels high, its closed box as high as the
// definition says; the defined height in the screen's pixels.
HWND CreateDropDownList(HWND parent, const ControlDefinition& definition, RECT place, int closedHeight, HFONT font);
// The same heights again, after its place or font changed.
void FitDropDownList(HWND list, RECT place, int closedHeight);
// A push button, none of them a default button.
HWND CreatePushButton(HWND parent, const ControlDefinition& definition, RECT place, HFONT font);
// An automatic radio button; all of the window's are one group.
HWND CreateRadioButton(HWND parent, RECT place, HFONT font);

// A one-line edit box, sunken. It never holds a line break: of a text pasted or set only the
// line before the first break stays.
HWND CreateOneLineEdit(HWND parent, RECT place, HFONT font);
bool IsOneLineEdit(HWND control);
void PasteFirstLine(HWND box);

// A label drawn by the window, text only: what lies beneath shows through.
HWND CreateTransparentLabel(HWND parent, RECT place, HFONT font);
void SetTransparentLabelText(HWND label, const std::wstring& text);
void DrawTransparentLabel(const DRAWITEMSTRUCT& item, HFONT font);

}  // namespace vt
