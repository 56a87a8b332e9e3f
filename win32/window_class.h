// The program's own window classes, registered once however many windows of them are made, and
// where a window of them stands in its parent.
#pragma once

#include <windows.h>

namespace pintaro {

// A class with the arrow cursor; `icon` may be nullptr.
void RegisterClassOnce(HINSTANCE instance, const wchar_t* name, WNDPROC procedure,
                       HICON icon = nullptr);
// A child window's rectangle in its parent's client area.
RECT BoundsInParent(HWND child);

} // namespace pintaro
