// Messages go to the window's keys first, then through IsDialogMessage, so that Space on a button
// stays the platform's own.
#include "win32/message_loop.h"

#include <optional>

namespace pintaro {
namespace {

bool Held(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// The keyboard table's name for a key going down; none for Space, which the buttons answer
// themselves, and for the keys the window leaves alone.
std::optional<Key> KeyOf(const MSG& message) {
    if (message.message != WM_KEYDOWN) {
        return std::nullopt;
    }
    switch (message.wParam) {
    case VK_TAB:
        return Held(VK_SHIFT) ? Key::ShiftTab : Key::Tab;
    case VK_LEFT:
        return Key::Left;
    case VK_UP:
        return Key::Up;
    case VK_RIGHT:
        return Key::Right;
    case VK_DOWN:
        return Key::Down;
    case VK_RETURN:
        return Held(VK_SHIFT) ? Key::ShiftEnter : Held(VK_CONTROL) ? Key::CtrlEnter : Key::Enter;
    default:
        return std::nullopt;
    }
}

void DispatchForWindow(TForm1& form, MSG& message) {
    HWND window = form.Handle();
    const std::optional<Key> key = KeyOf(message);
    if (key && (message.hwnd == window || IsChild(window, message.hwnd) != FALSE)) {
        form.PressDialogKey(*key);
        return;
    }
    if (IsDialogMessageW(form.Handle(), &message) == FALSE) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

int RunMessageLoop(TForm1& form) {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchForWindow(form, message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace pintaro
