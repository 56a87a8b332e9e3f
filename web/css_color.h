// A colour as CSS writes it, and as the browser reads it back: "rgb(r, g, b)".
#pragma once

#include "game/colors.h"

#include <string>

namespace pintaro {

inline std::string CssColor(ColorValue color) {
    return "rgb(" + std::to_string(RedOf(color)) + ", " + std::to_string(GreenOf(color)) + ", " +
           std::to_string(BlueOf(color)) + ")";
}

} // namespace pintaro
