// The game's window as every front end builds it: its own values, then its controls in creation
// order. Front ends walk this table; none of them spells a position, caption, font or colour.
#pragma once

#include "game/colors.h"
#include "game/window.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace pintaro {

// The window's caption, which is also the application's title and so every message box's.
inline constexpr std::string_view ApplicationTitle = "Pintaro";
// Every length below is in pixels at this density; a front end on a denser screen scales them.
inline constexpr int LayoutDpi = 96;
inline constexpr int ClientWidth = 688;
inline constexpr int ClientHeight = 493;
// The upright arrangement for narrow portrait screens (phones held upright): the same controls
// on a taller stage, the colour buttons in a grid below the square, large enough for a thumb.
inline constexpr int UprightWidth = 360;
inline constexpr int UprightHeight = 640;
// Beneath the tiles, and what shows if the tile cannot be decoded.
inline constexpr ColorValue Cream = MakeColor(255, 251, 240);
// The square's raised edge: nested one-pixel frames, light above and to the left, shadow below
// and to the right.
inline constexpr int BevelWidth = 5;
inline constexpr int TimerPeriodMilliseconds = 1000;
inline constexpr std::string_view Instructions =
    "Clique le plus vite sur le bouton correspondant à la couleur du carré au centre !";

// The faces the window was designed with; a front end substitutes its platform's nearest.
inline constexpr std::string_view ComicSansFace = "Comic Sans MS";
inline constexpr std::string_view ArialFace = "Arial";

enum class ControlKind { Label, Picture, Panel, Button };

struct Rect {
    int left;
    int top;
    int width;
    int height;

    [[nodiscard]] constexpr int Right() const { return left + width; }
    [[nodiscard]] constexpr int Bottom() const { return top + height; }
    constexpr bool operator==(const Rect&) const = default;
};

struct TextFont {
    // The face the window was designed with, before any substitution.
    std::string_view face;
    // The em height, without the internal leading.
    int pixelSize;
    bool bold;
};

struct ControlLayout {
    std::string_view name;
    ControlKind kind;
    // Labels size themselves to their text, anchored at the top-left corner: their width and
    // height are those of the text they were designed with.
    Rect bounds;
    // None for the controls that show no text.
    std::optional<TextFont> font;
    // Labels draw in their own colour; buttons take the system's button text colour.
    std::optional<ColorValue> textColor;
    // Labels 2 and 3 get theirs from the rules before they first show.
    std::string_view caption;
    bool shownAtStart;
    // Position in the order Tab and the arrow keys walk; none for the controls never focused.
    std::optional<int> tabOrder;
    // Tab passes over a control that is not a tab stop; the arrow keys do not.
    bool tabStop;
    // The colour buttons: the entry of the colour table whose name is the caption.
    std::optional<int> colorIndex;
    // Where the control stands in the upright arrangement; a label there wraps within its width.
    Rect upright;
};

namespace layout_detail {

inline constexpr TextFont LabelFont{ComicSansFace, 15, true};
inline constexpr TextFont SecondsFont{ArialFace, 20, true};
inline constexpr TextFont ColorButtonFont{ComicSansFace, 19, false};
inline constexpr TextFont StartButtonFont{ComicSansFace, 21, false};
inline constexpr ColorValue Black = MakeColor(0, 0, 0);
inline constexpr ColorValue Red = MakeColor(255, 0, 0);
inline constexpr std::array<std::string_view, ColorCount> ColorButtonNames = {
    "Button1", "Button2", "Button3", "Button4",  "Button5", "Button6",
    "Button7", "Button8", "Button9", "Button10", "Button12"};

// Upright, the colour buttons fill a grid of three columns below the square, in the colour
// table's order, the last row of two centred.
constexpr Rect UprightColorButton(int colorIndex) {
    constexpr int Columns = 3;
    constexpr int Width = 104;
    constexpr int Height = 72;
    constexpr int ColumnStep = 114;
    constexpr int RowStep = 86;
    const int row = colorIndex / Columns;
    const int column = colorIndex % Columns;
    const int inRow = std::min(Columns, ColorCount - row * Columns);
    const int left = (UprightWidth - (inRow - 1) * ColumnStep - Width) / 2;
    return {left + column * ColumnStep, 266 + row * RowStep, Width, Height};
}

// The colour buttons stand in one column, one every 40 pixels, in the colour table's order;
// Button12 closes the column below Button10.
constexpr ControlLayout ColorButton(int colorIndex) {
    const auto index = static_cast<std::size_t>(colorIndex);
    return {.name = ColorButtonNames.at(index),
            .kind = ControlKind::Button,
            .bounds = {568, 40 + 40 * colorIndex, 85, 35},
            .font = ColorButtonFont,
            .textColor = std::nullopt,
            .caption = ColorNames.at(index),
            .shownAtStart = true,
            .tabOrder = colorIndex < ColorCount - 1 ? colorIndex + 1 : ColorCount + 1,
            .tabStop = true,
            .colorIndex = colorIndex,
            .upright = UprightColorButton(colorIndex)};
}

} // namespace layout_detail

// In creation order, which is also the order the controls stack in, each above the ones before.
inline constexpr std::array<ControlLayout, 17> Form1Controls = {{
    {"Label1",
     ControlKind::Label,
     {32, 8, 586, 21},
     layout_detail::LabelFont,
     layout_detail::Black,
     Instructions,
     true,
     std::nullopt,
     false,
     std::nullopt,
     {12, 8, 336, 42}},
    // The hidden picture that holds the background tile; it sizes itself to the tile.
    {"Image1",
     ControlKind::Picture,
     {112, 216, 100, 100},
     std::nullopt,
     std::nullopt,
     "",
     false,
     std::nullopt,
     false,
     std::nullopt,
     {112, 216, 100, 100}},
    {"Label2",
     ControlKind::Label,
     {40, 64, 46, 21},
     layout_detail::LabelFont,
     layout_detail::Black,
     "",
     false,
     std::nullopt,
     false,
     std::nullopt,
     {16, 62, 200, 21}},
    {"Label3",
     ControlKind::Label,
     {464, 64, 62, 24},
     layout_detail::SecondsFont,
     layout_detail::Red,
     "",
     false,
     std::nullopt,
     false,
     std::nullopt,
     {290, 60, 62, 24}},
    // The colour square, which only the arrow keys reach.
    {"Panel1",
     ControlKind::Panel,
     {232, 144, 150, 150},
     std::nullopt,
     std::nullopt,
     "",
     false,
     0,
     false,
     std::nullopt,
     {105, 96, 150, 150}},
    layout_detail::ColorButton(0),
    layout_detail::ColorButton(1),
    layout_detail::ColorButton(2),
    layout_detail::ColorButton(3),
    layout_detail::ColorButton(4),
    layout_detail::ColorButton(5),
    layout_detail::ColorButton(6),
    layout_detail::ColorButton(7),
    layout_detail::ColorButton(8),
    layout_detail::ColorButton(9),
    {"Button11",
     ControlKind::Button,
     {248, 216, 169, 57},
     layout_detail::StartButtonFont,
     std::nullopt,
     "Commencer !",
     true,
     11,
     true,
     std::nullopt,
     {95, 139, 170, 64}},
    layout_detail::ColorButton(10),
}};

inline constexpr std::size_t NoControl = Form1Controls.size();

// The table's entry of the control called `name`, or NoControl.
constexpr std::size_t IndexOfControl(std::string_view name) {
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        if (Form1Controls.at(i).name == name) {
            return i;
        }
    }
    return NoControl;
}

constexpr std::string_view NameOf(Control control) {
    switch (control) {
    case Control::Label2:
        return "Label2";
    case Control::Label3:
        return "Label3";
    case Control::Panel1:
        return "Panel1";
    case Control::Button11:
        return "Button11";
    }
    return "";
}

constexpr const ControlLayout& LayoutOf(Control control) {
    return Form1Controls.at(IndexOfControl(NameOf(control)));
}

// The controls that take the focus, in the order Tab and the arrow keys walk them.
inline constexpr std::array<std::size_t, ColorCount + 2> TabOrder = [] {
    std::array<std::size_t, ColorCount + 2> order{};
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        if (const auto position = Form1Controls.at(i).tabOrder) {
            order.at(static_cast<std::size_t>(*position)) = i;
        }
    }
    return order;
}();

} // namespace pintaro
