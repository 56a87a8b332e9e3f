// The baseline for start-up and memory: a bare Win32 window of the game's size and style with one
// label, built with the same flags, and nothing else. Built twice: plain, and with the program's
// resources and common controls (PINTARO_STYLED), the floor of any program with styled controls.
#include "bench/win32/bare_frame.h"

#include <windows.h>

#include <commctrl.h>

namespace {

constexpr wchar_t ClassName[] = L"PintaroBareWindow";

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int showCommand) {
#ifdef PINTARO_STYLED
    InitCommonControls();
#endif
    HWND window = pintaro::bench::CreateBareWindow(instance, ClassName, WindowProc, 688, 493);
    CreateWindowExW(
        0, L"STATIC",
        L"Clique le plus vite sur le bouton correspondant \u00e0 la couleur du carr\u00e9 "
        L"au centre !",
        WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 32, 8, 586, 21, window, nullptr, instance,
        nullptr);
    return pintaro::bench::ShowAndRun(window, showCommand);
}
