// The baseline for start-up and memory: a bare Win32 window of the game's size and style with one
// label, built with the same flags, and nothing else. Built twice: plain, and with the program's
// resources and common controls (PINTARO_STYLED), the floor of any program with styled controls.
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
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 688, 493};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window = CreateWindowExW(0, ClassName, L"Pintaro", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, instance, nullptr);
    CreateWindowExW(
        0, L"STATIC",
        L"Clique le plus vite sur le bouton correspondant \u00e0 la couleur du carr\u00e9 "
        L"au centre !",
        WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 32, 8, 586, 21, window, nullptr, instance,
        nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
