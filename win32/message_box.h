// The game's message boxes: captioned "Pintaro", centred on the screen, modal to the application.
#pragma once

#include <windows.h>

#include <string_view>

namespace pintaro {

// Returns once the player has dismissed the box; the window's ticks and repaints go on meanwhile.
void ShowMessage(HWND mainWindow, std::string_view utf8Text);
// The same, with the error icon.
void ShowError(HWND mainWindow, std::string_view utf8Text);

} // namespace pintaro
