// The eleven colours the player has to name, with their Spanish names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pintaro {

// A colour as a 32-bit word: red in bits 0-7, green in 8-15, blue in 16-23, the top byte zero.
using ColorValue = std::uint32_t;

constexpr ColorValue MakeColor(int red, int green, int blue) {
    return static_cast<ColorValue>(red) | static_cast<ColorValue>(green) << 8U |
           static_cast<ColorValue>(blue) << 16U;
}
constexpr int RedOf(ColorValue color) {
    return static_cast<int>(color & 0xFFU);
}
constexpr int GreenOf(ColorValue color) {
    return static_cast<int>(color >> 8U & 0xFFU);
}
constexpr int BlueOf(ColorValue color) {
    return static_cast<int>(color >> 16U & 0xFFU);
}

constexpr int ColorCount = 11;

// The same index selects the colour painted on the square and the caption that answers it.
inline constexpr std::array<ColorValue, ColorCount> ColorValues = {
    MakeColor(0, 0, 0),       MakeColor(255, 255, 255), MakeColor(255, 0, 0),
    MakeColor(255, 192, 203), MakeColor(255, 255, 0),   MakeColor(255, 165, 0),
    MakeColor(0, 191, 255),   MakeColor(148, 0, 211),   MakeColor(192, 192, 192),
    MakeColor(153, 102, 0),   MakeColor(0, 255, 0),
};

// UTF-8, like the button captions: answers are judged by comparing the two exactly.
inline constexpr std::array<std::string_view, ColorCount> ColorNames = {
    "Negro", "Blanco",  "Rojo", "Rosa",          "Amarillo", "Naranja",
    "Azul",  "Violeta", "Gris", "Marr\xC3\xB3n", "Verde",
};

} // namespace pintaro
