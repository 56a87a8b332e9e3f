// UTF-8 to UTF-16 and back, with the system's converter.
#include "win32/utf16_conversion.h"

#include <windows.h>

namespace pintaro {

std::wstring Widen(std::string_view utf8) {
    // The converter fails on a length of zero, so empty text never reaches it.
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    // With no buffer the call only measures; given an explicit size, it counts no terminator: the
    // two bytes of "é" give 1.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf16.size());
    // Measured first as in Widen: one unit "é" gives 2 bytes. For CP_UTF8 the last two arguments
    // must be null.
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

} // namespace pintaro
