// The game speaks UTF-8; the wide Windows calls take UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace pintaro {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

} // namespace pintaro
