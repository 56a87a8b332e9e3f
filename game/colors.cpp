// The colour table.
#include "game/colors.h"

namespace pintaro {

// Entries pair by index with ColorNames, so reorder both together: entry 3, (255, 192, 203),
// answers to Rosa.
const std::array<ColorValue, ColorCount> ColorValues = {
    MakeColor(0, 0, 0),       MakeColor(255, 255, 255), MakeColor(255, 0, 0),
    MakeColor(255, 192, 203), MakeColor(255, 255, 0),   MakeColor(255, 165, 0),
    MakeColor(0, 191, 255),   MakeColor(148, 0, 211),   MakeColor(192, 192, 192),
    MakeColor(153, 102, 0),   MakeColor(0, 255, 0),
};

// The n after \xB3 is no hex digit, so the escape ends there.
const std::array<std::string_view, ColorCount> ColorNames = {
    "Negro", "Blanco",  "Rojo", "Rosa",          "Amarillo", "Naranja",
    "Azul",  "Violeta", "Gris", "Marr\xC3\xB3n", "Verde",
};

} // namespace pintaro
