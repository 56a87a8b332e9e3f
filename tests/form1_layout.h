// The window's controls as the game expects them, one table for every desktop front end's layout
// test.
#pragma once

#include "game/colors.h"

#include <array>
#include <optional>
#include <string>

namespace pintaro::testing {

enum class ControlKind { Label, Panel, Button };

struct ControlFact {
    ControlKind kind;
    // Label2 is the label numbered 2.
    int number;
    int left;
    int top;
    // Labels size themselves to their text from the top-left corner: 0 by 0 here.
    int width;
    int height;
    const char* text;
    // The face asked for, before any substitution; none for the square, which shows no text.
    const char* face;
    int pixelSize;
    bool bold;
    // Labels draw in their own colour; buttons take the system's.
    std::optional<ColorValue> textColor;
    bool shownAtStart;
    // Position among the tab stops, from 1; none for a control Tab passes over.
    std::optional<int> tabStop;
};

inline constexpr char Instructions[] =
    "Clique le plus vite sur le bouton correspondant à la couleur du carré au centre !";
inline constexpr char ComicSans[] = "Comic Sans MS";
inline constexpr ColorValue Black = MakeColor(0, 0, 0);
inline constexpr ColorValue Red = MakeColor(255, 0, 0);

// A colour button: Button1 to Button10 and Button12 stack down the right edge in table order.
constexpr ControlFact ColorButton(int number, int row, const char* caption) {
    return {.kind = ControlKind::Button,
            .number = number,
            .left = 568,
            .top = 40 + 40 * row,
            .width = 85,
            .height = 35,
            .text = caption,
            .face = ComicSans,
            .pixelSize = 19,
            .bold = false,
            .textColor = std::nullopt,
            .shownAtStart = true,
            .tabStop = number};
}

// In creation order, which is also the order the controls stack in.
inline constexpr std::array<ControlFact, 16> Form1Controls = {{
    {ControlKind::Label, 1, 32, 8, 0, 0, Instructions, ComicSans, 15, true, Black, true, {}},
    {ControlKind::Label, 2, 40, 64, 0, 0, "", ComicSans, 15, true, Black, false, {}},
    {ControlKind::Label, 3, 464, 64, 0, 0, "", "Arial", 20, true, Red, false, {}},
    {ControlKind::Panel, 1, 232, 144, 150, 150, "", nullptr, 0, false, {}, false, {}},
    ColorButton(1, 0, "Negro"),
    ColorButton(2, 1, "Blanco"),
    ColorButton(3, 2, "Rojo"),
    ColorButton(4, 3, "Rosa"),
    ColorButton(5, 4, "Amarillo"),
    ColorButton(6, 5, "Naranja"),
    ColorButton(7, 6, "Azul"),
    ColorButton(8, 7, "Violeta"),
    ColorButton(9, 8, "Gris"),
    ColorButton(10, 9, "Marrón"),
    {ControlKind::Button, 11, 248, 216, 169, 57, "Commencer !", ComicSans, 21, false, {}, true, 11},
    ColorButton(12, 10, "Verde"),
}};

// The name the window gives the control, as in "Button12".
inline std::string NameOf(const ControlFact& control) {
    const char* kind = control.kind == ControlKind::Label   ? "Label"
                       : control.kind == ControlKind::Panel ? "Panel"
                                                            : "Button";
    return kind + std::to_string(control.number);
}

} // namespace pintaro::testing
