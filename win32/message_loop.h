// The program's event loop, with the window's own keys first and the platform's dialog keys next.
#pragma once

#include "win32/form1.h"

#include <windows.h>

namespace pintaro {

// Runs until WM_QUIT and returns its exit code. Each message goes to the window's keys (Tab, the
// arrows, Enter), to the platform's dialog keys (Space on a button, Escape) or to its target.
int RunMessageLoop(TForm1& form);

} // namespace pintaro
