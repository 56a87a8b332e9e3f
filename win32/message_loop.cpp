// Messages go through IsDialogMessage first, so the window's keys are the platform's own.
#include "win32/message_loop.h"

namespace pintaro {
namespace {

bool Held(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// Enter clicks the focused button only on its own: with Shift or Ctrl it does nothing. (With Alt
// it arrives as a system key, which the dialog keys leave alone.)
bool IsModifiedEnter(const MSG& message) {
    return message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
           (Held(VK_SHIFT) || Held(VK_CONTROL));
}

} // namespace

void DispatchForWindow(HWND window, MSG& message) {
    if (IsModifiedEnter(message)) {
        return;
    }
    if (IsDialogMessageW(window, &message) == FALSE) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

int RunMessageLoop(HWND window) {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchForWindow(window, message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace pintaro
