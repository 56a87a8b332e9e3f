// The per-monitor call is looked up at run time: the program still starts on Windows 7, where the
// system's density is the only one.
#include "win32/dpi.h"

#include "game/form1_layout.h"

namespace pintaro {
namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);

GetDpiForWindowCall FindGetDpiForWindow() {
    // Through void (*)(): the one function pointer type any other converts to without a warning.
    return reinterpret_cast<GetDpiForWindowCall>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
}

} // namespace

UINT DpiOf(HWND window) {
    static const GetDpiForWindowCall getDpiForWindow = FindGetDpiForWindow();
    if (getDpiForWindow != nullptr) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi != 0) {
            return dpi;
        }
    }
    HDC dc = GetDC(window);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    return dpi > 0 ? static_cast<UINT>(dpi) : LayoutDpi;
}

int Scaled(int length, UINT dpi) {
    return MulDiv(length, static_cast<int>(dpi), LayoutDpi);
}

} // namespace pintaro
