// Message boxes owned by the last active popup, so that nested boxes keep the window disabled.
#include "win32/message_box.h"

#include "game/form1_layout.h"
#include "win32/utf16_conversion.h"

#include <string>

namespace pintaro {

void RunMessageBox(HWND mainWindow, BoxIcon icon, std::string_view utf8Text) {
    // A box owned by the main window enables it again when it closes, even with an outer box
    // still open; owned by the topmost popup, it hands the modality back to that box instead.
    HWND owner = mainWindow != nullptr ? GetLastActivePopup(mainWindow) : nullptr;
    const std::wstring text = Widen(utf8Text);
    const UINT iconStyle = icon == BoxIcon::Error ? MB_ICONERROR : 0;
    // The system's box centres itself on the screen and wraps long lines itself.
    MessageBoxW(owner, text.c_str(), Widen(ApplicationTitle).c_str(), MB_OK | iconStyle);
}

} // namespace pintaro
