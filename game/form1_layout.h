// The game's window as every front end builds it: its own values, then its controls in creation
// order. Front ends walk this table; none of them spells a position, caption, font or colour.
#pragma once

#include "game/colors.h"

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
// The upright arrangement for portrait screens (phones and tablets held upright): the same
// controls on a taller stage, the colour buttons in a grid below the square, large enough for a
// thumb.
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

// One value for each kind of control: how a platform or a tool names or makes each kind.
template <typename T> struct PerKind {
    T label;
    T picture;
    T panel;
    T button;

    [[nodiscard]] constexpr const T& Of(ControlKind kind) const {
        switch (kind) {
        case ControlKind::Label:
            return label;
        case ControlKind::Picture:
            return picture;
        case ControlKind::Panel:
            return panel;
        case ControlKind::Button:
            break;
        }
        return button;
    }
};

// Which layout is up: the start button, or the square with the score and the seconds.
enum class Phase { Idle, Playing };

// The phases a control shows in; the window starts in the idle one.
enum class Showing { Always, WhenIdle, WhenPlaying, Never };

// The controls the rules show, hide or write to.
enum class Control { Label2, Label3, Panel1, Button11 };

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
    Showing showing;
    // Position in the order Tab and the arrow keys walk; none for the controls never focused.
    std::optional<int> tabOrder;
    // Tab passes over a control that is not a tab stop; the arrow keys do not.
    bool tabStop;
    // The colour buttons: the entry of the colour table whose name is the caption.
    std::optional<int> colorIndex;
    // Where the control stands in the upright arrangement; a label there wraps within its width.
    Rect upright;

    [[nodiscard]] constexpr bool ShownIn(Phase phase) const {
        return showing == Showing::Always ||
               showing == (phase == Phase::Idle ? Showing::WhenIdle : Showing::WhenPlaying);
    }
    [[nodiscard]] constexpr bool ShownAtStart() const { return ShownIn(Phase::Idle); }
};

// The start button keeps the number it was designed with; the colour buttons are numbered from
// 1 in the colour table's order, around it. A button's number is also its place in the tab order.
inline constexpr int StartButtonNumber = 11;
static_assert(ColorCount + 1 >= StartButtonNumber, "the start button closes no gap in the numbers");

constexpr int ButtonNumberOfColor(int colorIndex) {
    return colorIndex + 1 < StartButtonNumber ? colorIndex + 1 : colorIndex + 2;
}
constexpr int ColorOfButtonNumber(int number) {
    return number < StartButtonNumber ? number - 1 : number - 2;
}

namespace layout_detail {

inline constexpr TextFont LabelFont{ComicSansFace, 15, true};
inline constexpr TextFont SecondsFont{ArialFace, 20, true};
inline constexpr TextFont ColorButtonFont{ComicSansFace, 19, false};
inline constexpr TextFont StartButtonFont{ComicSansFace, 21, false};
inline constexpr ColorValue Black = MakeColor(0, 0, 0);
inline constexpr ColorValue Red = MakeColor(255, 0, 0);
// Enough names for every button the colour table could ask for.
inline constexpr auto ButtonNames = std::to_array<std::string_view>(
    {"Button1",  "Button2",  "Button3",  "Button4",  "Button5",  "Button6",  "Button7",
     "Button8",  "Button9",  "Button10", "Button11", "Button12", "Button13", "Button14",
     "Button15", "Button16", "Button17", "Button18", "Button19", "Button20", "Button21"});
static_assert(ColorCount + 1 <= static_cast<int>(ButtonNames.size()), "a button has no name");

constexpr std::string_view ButtonName(int number) {
    return ButtonNames.at(static_cast<std::size_t>(number - 1));
}

// Upright, the colour buttons fill a grid of three columns below the square, in the colour
// table's order, the last row centred.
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

// The colour buttons stand in one column, one every 40 pixels, in the colour table's order.
constexpr ControlLayout ColorButton(int colorIndex) {
    const int number = ButtonNumberOfColor(colorIndex);
    return {.name = ButtonName(number),
            .kind = ControlKind::Button,
            .bounds = {568, 40 + 40 * colorIndex, 85, 35},
            .font = ColorButtonFont,
            .textColor = std::nullopt,
            .caption = ColorNames.at(static_cast<std::size_t>(colorIndex)),
            .showing = Showing::Always,
            .tabOrder = number,
            .tabStop = true,
            .colorIndex = colorIndex,
            .upright = UprightColorButton(colorIndex)};
}

inline constexpr ControlLayout StartButton{.name = ButtonName(StartButtonNumber),
                                           .kind = ControlKind::Button,
                                           .bounds = {248, 216, 169, 57},
                                           .font = StartButtonFont,
                                           .textColor = std::nullopt,
                                           .caption = "Commencer !",
                                           .showing = Showing::WhenIdle,
                                           .tabOrder = StartButtonNumber,
                                           .tabStop = true,
                                           .colorIndex = std::nullopt,
                                           .upright = {95, 139, 170, 64}};

// The controls drawn on the window's own surface, and the square, before the buttons.
inline constexpr auto SurfaceControls = std::to_array<ControlLayout>({
    {.name = "Label1",
     .kind = ControlKind::Label,
     .bounds = {32, 8, 586, 21},
     .font = LabelFont,
     .textColor = Black,
     .caption = Instructions,
     .showing = Showing::Always,
     .tabOrder = std::nullopt,
     .tabStop = false,
     .colorIndex = std::nullopt,
     .upright = {12, 8, 336, 42}},
    // The hidden picture that holds the background tile; it sizes itself to the tile.
    {.name = "Image1",
     .kind = ControlKind::Picture,
     .bounds = {112, 216, 100, 100},
     .font = std::nullopt,
     .textColor = std::nullopt,
     .caption = "",
     .showing = Showing::Never,
     .tabOrder = std::nullopt,
     .tabStop = false,
     .colorIndex = std::nullopt,
     .upright = {112, 216, 100, 100}},
    {.name = "Label2",
     .kind = ControlKind::Label,
     .bounds = {40, 64, 46, 21},
     .font = LabelFont,
     .textColor = Black,
     .caption = "",
     .showing = Showing::WhenPlaying,
     .tabOrder = std::nullopt,
     .tabStop = false,
     .colorIndex = std::nullopt,
     .upright = {16, 62, 200, 21}},
    {.name = "Label3",
     .kind = ControlKind::Label,
     .bounds = {464, 64, 62, 24},
     .font = SecondsFont,
     .textColor = Red,
     .caption = "",
     .showing = Showing::WhenPlaying,
     .tabOrder = std::nullopt,
     .tabStop = false,
     .colorIndex = std::nullopt,
     .upright = {290, 60, 62, 24}},
    // The colour square, which only the arrow keys reach.
    {.name = "Panel1",
     .kind = ControlKind::Panel,
     .bounds = {232, 144, 150, 150},
     .font = std::nullopt,
     .textColor = std::nullopt,
     .caption = "",
     .showing = Showing::WhenPlaying,
     .tabOrder = 0,
     .tabStop = false,
     .colorIndex = std::nullopt,
     .upright = {105, 96, 150, 150}},
});

} // namespace layout_detail

// In creation order, which is also the order the controls stack in, each above the ones before:
// the surface's controls and the square, then the buttons by number.
inline constexpr auto Form1Controls = [] {
    std::array<ControlLayout, layout_detail::SurfaceControls.size() + ColorCount + 1> all{};
    std::size_t next = 0;
    for (const ControlLayout& control : layout_detail::SurfaceControls) {
        all.at(next++) = control;
    }
    for (int number = 1; number <= ColorCount + 1; ++number) {
        all.at(next++) = number == StartButtonNumber
                             ? layout_detail::StartButton
                             : layout_detail::ColorButton(ColorOfButtonNumber(number));
    }
    return all;
}();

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

// The table's entry of the button named after the colour table's entry `colorIndex`, or
// NoControl.
constexpr std::size_t IndexOfColorButton(int colorIndex) {
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        if (Form1Controls.at(i).colorIndex == colorIndex) {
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

constexpr std::size_t IndexOf(Control control) {
    return IndexOfControl(NameOf(control));
}

constexpr const ControlLayout& LayoutOf(Control control) {
    return Form1Controls.at(IndexOf(control));
}

// Where the focus stands when the window itself holds it, as it does after the control that held
// it hides.
inline constexpr std::size_t Form1Itself = NoControl;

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
