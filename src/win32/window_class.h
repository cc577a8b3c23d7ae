#pragma once
// The program's own top-level window classes, each registered at its first window; the
// window procedure is set per window at creation.

#include <windows.h>

namespace vt {

void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, HICON icon);

}  // namespace vt
