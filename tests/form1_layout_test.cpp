// The window's one description holds the figures the game was designed with.
#include "game/form1_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pintaro {
namespace {

struct Designed {
    std::string_view name;
    ControlKind kind;
    Rect bounds;
    std::string_view text;
    std::string_view face;
    int pixelSize;
    bool bold;
    std::optional<ColorValue> textColor;
    bool shownAtStart;
    std::optional<int> tabOrder;
};

constexpr auto L = ControlKind::Label;
constexpr auto B = ControlKind::Button;
constexpr ColorValue Black = 0x000000;
constexpr ColorValue Red = 0x0000FF; // red in the low byte
constexpr std::nullopt_t None = std::nullopt;

// The window as designed, written out in full, in creation order.
const Designed Expected[] = {
    {"Label1",
     L,
     {32, 8, 586, 21},
     "Clique le plus vite sur le bouton correspondant à la couleur du carré au centre !",
     "Comic Sans MS",
     15,
     true,
     Black,
     true,
     None},
    {"Image1", ControlKind::Picture, {112, 216, 100, 100}, "", "", 0, false, None, false, None},
    {"Label2", L, {40, 64, 46, 21}, "", "Comic Sans MS", 15, true, Black, false, None},
    {"Label3", L, {464, 64, 62, 24}, "", "Arial", 20, true, Red, false, None},
    {"Panel1", ControlKind::Panel, {232, 144, 150, 150}, "", "", 0, false, None, false, 0},
    {"Button1", B, {568, 40, 85, 35}, "Negro", "Comic Sans MS", 19, false, None, true, 1},
    {"Button2", B, {568, 80, 85, 35}, "Blanco", "Comic Sans MS", 19, false, None, true, 2},
    {"Button3", B, {568, 120, 85, 35}, "Rojo", "Comic Sans MS", 19, false, None, true, 3},
    {"Button4", B, {568, 160, 85, 35}, "Rosa", "Comic Sans MS", 19, false, None, true, 4},
    {"Button5", B, {568, 200, 85, 35}, "Amarillo", "Comic Sans MS", 19, false, None, true, 5},
    {"Button6", B, {568, 240, 85, 35}, "Naranja", "Comic Sans MS", 19, false, None, true, 6},
    {"Button7", B, {568, 280, 85, 35}, "Azul", "Comic Sans MS", 19, false, None, true, 7},
    {"Button8", B, {568, 320, 85, 35}, "Violeta", "Comic Sans MS", 19, false, None, true, 8},
    {"Button9", B, {568, 360, 85, 35}, "Gris", "Comic Sans MS", 19, false, None, true, 9},
    {"Button10", B, {568, 400, 85, 35}, "Marrón", "Comic Sans MS", 19, false, None, true, 10},
    {"Button11", B, {248, 216, 169, 57}, "Commencer !", "Comic Sans MS", 21, false, None, true, 11},
    {"Button12", B, {568, 440, 85, 35}, "Verde", "Comic Sans MS", 19, false, None, true, 12},
};

TEST(Form1Layout, HoldsEveryControlAsDesignedInCreationOrder) {
    ASSERT_EQ(std::size(Expected), Form1Controls.size());
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        const ControlLayout& control = Form1Controls.at(i);
        const Designed& expected = Expected[i];
        SCOPED_TRACE(std::string(expected.name));
        EXPECT_EQ(control.name, expected.name);
        EXPECT_EQ(control.kind, expected.kind);
        EXPECT_EQ(control.bounds, expected.bounds);
        EXPECT_EQ(control.caption, expected.text);
        EXPECT_EQ(control.font.has_value(), !expected.face.empty());
        if (control.font) {
            EXPECT_EQ(control.font->face, expected.face);
            EXPECT_EQ(control.font->pixelSize, expected.pixelSize);
            EXPECT_EQ(control.font->bold, expected.bold);
        }
        EXPECT_EQ(control.textColor, expected.textColor);
        EXPECT_EQ(control.shownAtStart, expected.shownAtStart);
        EXPECT_EQ(control.tabOrder, expected.tabOrder);
        // Every control in the tab order but the square is a tab stop.
        EXPECT_EQ(control.tabStop, expected.kind == B);
    }
}

TEST(Form1Layout, HoldsTheWindowsOwnValues) {
    EXPECT_EQ(ApplicationTitle, "Pintaro");
    EXPECT_EQ(ClientWidth, 688);
    EXPECT_EQ(ClientHeight, 493);
    EXPECT_EQ(Cream, 0xF0FBFFU); // red 255, green 251, blue 240
    EXPECT_EQ(BevelWidth, 5);
    EXPECT_EQ(TimerPeriodMilliseconds, 1000);
    EXPECT_EQ(LayoutDpi, 96);
    EXPECT_EQ(Instructions, Form1Controls.front().caption);
}

TEST(Form1Layout, EachColourButtonNamesItsEntryOfTheColourTable) {
    int seen = 0;
    for (const ControlLayout& control : Form1Controls) {
        if (!control.colorIndex) {
            continue;
        }
        SCOPED_TRACE(std::string(control.name));
        EXPECT_EQ(control.caption, ColorNames.at(static_cast<std::size_t>(*control.colorIndex)));
        // The column runs down in the table's order.
        EXPECT_EQ(control.bounds.top, 40 + 40 * *control.colorIndex);
        EXPECT_EQ(*control.colorIndex, seen++);
    }
    EXPECT_EQ(seen, ColorCount);
}

TEST(Form1Layout, TheRulesControlsAndTheTabOrderResolveToTheirEntries) {
    for (const Control control :
         {Control::Label2, Control::Label3, Control::Panel1, Control::Button11}) {
        EXPECT_EQ(LayoutOf(control).name, NameOf(control));
    }
    EXPECT_EQ(IndexOfControl("Button13"), NoControl);
    for (std::size_t position = 0; position < TabOrder.size(); ++position) {
        EXPECT_EQ(Form1Controls.at(TabOrder.at(position)).tabOrder, static_cast<int>(position));
    }
}

} // namespace
} // namespace pintaro
