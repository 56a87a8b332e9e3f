// What the Win32 benchmarks' bare windows share: the game's texts as the wide calls take them, a
// window of the game's style registered and made plainly, and the message loop that runs it.
#pragma once

#include "game/form1_layout.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <string_view>

namespace pintaro::bench {

// Room for the longest of the game's texts a bare window shows, with its terminating zero.
constexpr std::size_t WideTextCapacity = 128;

// One of the game's UTF-8 texts in UTF-16, converted as the program is compiled, so that a bare
// window carries no converter. The game's texts stay within the first plane: one, two or three
// bytes a character.
consteval std::array<wchar_t, WideTextCapacity> Wide(std::string_view utf8) {
    std::array<wchar_t, WideTextCapacity> wide{};
    std::size_t out = 0;
    for (std::size_t in = 0; in < utf8.size(); ++out) {
        const auto lead = static_cast<unsigned char>(utf8.at(in));
        const std::size_t length = lead < 0x80U ? 1 : lead < 0xE0U ? 2 : 3;
        unsigned code = lead & (length == 1 ? 0x7FU : length == 2 ? 0x1FU : 0x0FU);
        for (std::size_t next = 1; next < length; ++next) {
            code = code << 6U | (static_cast<unsigned char>(utf8.at(in + next)) & 0x3FU);
        }
        wide.at(out) = static_cast<wchar_t>(code);
        in += length;
    }
    // The end must fit too: a text too long for the room fails to compile here.
    wide.at(out) = L'\0';
    return wide;
}

static_assert(Wide("carr\u00e9 \u20ac")[4] == L'\u00e9' &&
                  Wide("carr\u00e9 \u20ac")[6] == L'\u20ac',
              "two- and three-byte characters convert");

inline constexpr std::array<wchar_t, WideTextCapacity> Title = Wide(ApplicationTitle);

// Registers `className` with `windowProc` and makes its window, titled as the game is, with the
// game's client area.
inline HWND CreateBareWindow(HINSTANCE instance, const wchar_t* className, WNDPROC windowProc) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, ClientWidth, ClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    return CreateWindowExW(0, className, Title.data(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                           frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                           instance, nullptr);
}

// Shows the window and runs its messages until it quits; returns the quit code.
inline int ShowAndRun(HWND window, int showCommand) {
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace pintaro::bench
