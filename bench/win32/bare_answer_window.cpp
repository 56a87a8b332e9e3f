// The answer benchmark's baseline under Wine: the floor for what the game does on a start and an
// answer, with no game, carrying the program's resources so that its buttons and box take the same
// style. A button where the start button stands shows a square where the game's square stands; a
// button where the first colour button stands opens a message box, and dismissing it gives the
// square the next colour of the table.
#include "bench/answer_layout.h"
#include "bench/win32/bare_frame.h"
#include "game/colors.h"
#include "game/form1_layout.h"
#include "game/rules.h"

#include <windows.h>

#include <commctrl.h>

#include <cstddef>

namespace {

constexpr wchar_t ClassName[] = L"PintaroBareAnswerWindow";
constexpr UINT BoxRequested = WM_APP + 1;
constexpr INT_PTR StartId = 1;
constexpr INT_PTR AnswerId = 2;
constexpr const pintaro::ControlLayout& StartButton = pintaro::LayoutOf(pintaro::Control::Button11);
constexpr auto StartCaption = pintaro::bench::Wide(StartButton.caption);
constexpr auto AnswerCaption = pintaro::bench::Wide(pintaro::ColorNames.front());
constexpr auto Verdict = pintaro::bench::Wide(pintaro::RightVerdict);

struct State {
    bool squareShown = false;
    std::size_t colorIndex = 0;
};
State state;

RECT SquareRect() {
    const pintaro::Rect& bounds = pintaro::LayoutOf(pintaro::Control::Panel1).bounds;
    return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

void PaintSquare(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (state.squareShown) {
        const pintaro::ColorValue color = pintaro::ColorValues.at(state.colorIndex);
        HBRUSH brush = CreateSolidBrush(
            RGB(pintaro::RedOf(color), pintaro::GreenOf(color), pintaro::BlueOf(color)));
        const RECT square = SquareRect();
        FillRect(dc, &square, brush);
        DeleteObject(brush);
    }
    EndPaint(window, &paint);
}

void RepaintSquare(HWND window) {
    const RECT square = SquareRect();
    InvalidateRect(window, &square, TRUE);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintSquare(window);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == StartId) {
            ShowWindow(reinterpret_cast<HWND>(lParam), SW_HIDE);
            state.squareShown = true;
            RepaintSquare(window);
        } else if (LOWORD(wParam) == AnswerId) {
            // Like the game, the box opens once the click's handler has returned.
            PostMessageW(window, BoxRequested, 0, 0);
        }
        return 0;
    case BoxRequested:
        MessageBoxW(window, Verdict.data(), pintaro::bench::Title.data(), MB_OK);
        state.colorIndex = (state.colorIndex + 1) % pintaro::ColorValues.size();
        RepaintSquare(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void AddButton(HWND window, const wchar_t* caption, const pintaro::Rect& bounds, INT_PTR id,
               HINSTANCE instance) {
    CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                    bounds.left, bounds.top, bounds.width, bounds.height, window,
                    reinterpret_cast<HMENU>(id), instance, nullptr);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int showCommand) {
    InitCommonControls();
    HWND window = pintaro::bench::CreateBareWindow(instance, ClassName, WindowProc);
    AddButton(window, StartCaption.data(), StartButton.bounds, StartId, instance);
    AddButton(window, AnswerCaption.data(), pintaro::bench::ColorButtonBounds(0), AnswerId,
              instance);
    return pintaro::bench::ShowAndRun(window, showCommand);
}
