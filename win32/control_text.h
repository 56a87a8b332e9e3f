// A window's text as the game writes it, and the room that text takes in the window's font.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace pintaro {

// UTF-8, like the game's own texts.
std::string TextOf(HWND window);
// The extent of `text` on one line, in the font the window was given.
SIZE TextExtent(HWND window, std::wstring_view text);

} // namespace pintaro
