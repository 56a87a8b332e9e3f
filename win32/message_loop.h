// The program's event loop, with the platform's dialog keys on the main window.
#pragma once

#include <windows.h>

namespace pintaro {

// Hands one message to the dialog keys of `window` (Tab, arrows, Space, Enter) or to its target.
void DispatchForWindow(HWND window, MSG& message);
// Runs until WM_QUIT and returns its exit code.
int RunMessageLoop(HWND window);

} // namespace pintaro
