// The baseline for start-up and memory: a bare Win32 window of the game's size and style with one
// label, built with the same flags, and nothing else. Built twice: plain, and with the program's
// resources and common controls (PINTARO_STYLED), the floor of any program with styled controls.
#include "bench/win32/bare_frame.h"

#include <windows.h>

#include <commctrl.h>

namespace {

constexpr wchar_t ClassName[] = L"PintaroBareWindow";
// The game's first label, the instructions, where the game puts it.
constexpr const pintaro::ControlLayout& Label1 =
    pintaro::Form1Controls.at(pintaro::IndexOfControl("Label1"));
constexpr auto LabelText = pintaro::bench::Wide(Label1.caption);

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
    HWND window = pintaro::bench::CreateBareWindow(instance, ClassName, WindowProc);
    const pintaro::Rect& bounds = Label1.bounds;
    CreateWindowExW(0, L"STATIC", LabelText.data(), WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP,
                    bounds.left, bounds.top, bounds.width, bounds.height, window, nullptr, instance,
                    nullptr);
    return pintaro::bench::ShowAndRun(window, showCommand);
}
