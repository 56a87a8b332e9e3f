// Reading a window's text back, and measuring text in the window's font.
#include "win32/control_text.h"

#include "win32/utf16_conversion.h"

namespace pintaro {

// Reads text into a buffer sized beforehand, and measures text with the window's own font selected
// into a borrowed device context.
std::string TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    // Cut to the count actually copied, which leaves out the terminator: "OK" takes three
    // characters, then shrinks to two.
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

SIZE TextExtent(HWND window, std::wstring_view text) {
    HDC dc = GetDC(window);
    HGDIOBJ original =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, original);
    ReleaseDC(window, dc);
    return extent;
}

} // namespace pintaro
