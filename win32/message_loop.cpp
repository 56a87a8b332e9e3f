// Messages go to the window's keys first, then through IsDialogMessage, so that Space on a button
// stays the platform's own.
#include "win32/message_loop.h"

#include <optional>

namespace pintaro {
namespace {

bool Held(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// The key a virtual-key code stands for, if the window answers it.
std::optional<KeyCap> CapOf(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_TAB:
        return KeyCap::Tab;
    case VK_RETURN:
        return KeyCap::Enter;
    case VK_SPACE:
        return KeyCap::Space;
    case VK_LEFT:
        return KeyCap::Left;
    case VK_UP:
        return KeyCap::Up;
    case VK_RIGHT:
        return KeyCap::Right;
    case VK_DOWN:
        return KeyCap::Down;
    default:
        return std::nullopt;
    }
}

// A key going down that the window takes, and the modifiers held. Alt turns keys into
// WM_SYSKEYDOWN, which never comes here.
struct Press {
    KeyCap cap;
    Modifiers held;
};

std::optional<Press> PressOf(const MSG& message) {
    if (message.message != WM_KEYDOWN) {
        return std::nullopt;
    }
    const std::optional<KeyCap> cap = CapOf(message.wParam);
    if (!cap) {
        return std::nullopt;
    }
    const Modifiers held{.shift = Held(VK_SHIFT),
                         .ctrl = Held(VK_CONTROL),
                         .system = Held(VK_MENU) || Held(VK_LWIN) || Held(VK_RWIN)};
    if (!WindowTakes(held)) {
        return std::nullopt;
    }
    return Press{*cap, held};
}

void DispatchForWindow(TForm1& form, MSG& message) {
    HWND window = form.Handle();
    const std::optional<Press> press = PressOf(message);
    if (press && (message.hwnd == window || IsChild(window, message.hwnd) != FALSE)) {
        // Space on a button stays the button's own, which clicks as it is let go, when the table
        // has a key for it; any other press the window takes is the game's, and one that is not
        // the table's does nothing, rather than move the focus the platform's way.
        if (press->cap == KeyCap::Space && TableKey(KeyCap::Space, press->held)) {
            IsDialogMessageW(window, &message);
        } else {
            form.PressDialogKey(press->cap, press->held);
        }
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
