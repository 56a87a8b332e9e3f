// The window's display density, and the 96-dpi layout's lengths at it.
#pragma once

#include <windows.h>

namespace pintaro {

// Dots per inch of the monitor the window is on; the system's, before Windows 10 1607.
UINT DpiOf(HWND window);
// A length of the layout, in pixels at `dpi`.
int Scaled(int length, UINT dpi);

} // namespace pintaro
