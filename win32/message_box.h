// The game's message boxes: captioned "Pintaro", centred on the screen, modal to the application.
#pragma once

#include "game/session.h"

#include <windows.h>

#include <string_view>

namespace pintaro {

// Returns once the player has dismissed the box; the window's ticks and repaints go on meanwhile,
// and a box opened meanwhile shows above this one.
void RunMessageBox(HWND mainWindow, BoxIcon icon, std::string_view utf8Text);

} // namespace pintaro
