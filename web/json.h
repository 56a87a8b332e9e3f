// Text as a JSON string, for what the page's code and its tests read back.
#pragma once

#include <string>
#include <string_view>

namespace pintaro {

// UTF-8 passes through; of the control characters, the game's texts hold only line feeds.
inline std::string Json(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + '"';
}

} // namespace pintaro
