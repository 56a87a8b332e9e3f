// The colour square: a child window with a raised bevel around its colour.
#pragma once

#include <windows.h>

namespace pintaro {

// A hidden square in `parent`, drawn by itself rather than by the visual style. Like a button,
// it tells its parent when it gains the focus, with BN_SETFOCUS.
HWND CreateColorSquare(HWND parent, int id, const RECT& bounds);
void SetColorOfSquare(HWND square, COLORREF color);
// The bevel's width in pixels, BevelWidth at first: more on a denser screen.
void SetBevelOfSquare(HWND square, int width);
COLORREF ColorOfSquare(HWND square);

} // namespace pintaro
