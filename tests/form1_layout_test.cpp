// The game's one description holds the figures and texts it was designed with, written out here
// in full: every other test reads them from the description.
#include "game/form1_layout.h"
#include "game/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace pintaro {
namespace {

// Holds the game's description to figures written out by hand, then checks the geometry those
// figures must satisfy. Expected and UprightExpected are compared with Form1Controls index by
// index, so a reordered control fails as surely as a moved one. The tests between them hold the
// game's constants and message texts and check that the lookups by colour, by name and by tab
// position lead back to the right entries. The last two tests read no expected table: they run
// every control through both arrangements, picking the rectangle by a pointer to member, and lean
// on Overlap, ShownTogether and Describe.
struct Designed {
    std::string_view name;
    ControlKind kind;
    Rect bounds;
    std::string_view text;
    // Empty for a control that must have no font; pixelSize and bold are then not compared at all.
    std::string_view face;
    int pixelSize;
    bool bold;
    bool shownAtStart;
    std::optional<ColorValue> textColor;
    // Counts from 0, which belongs to Panel1, so Button1 to Button12 sit at the position of their
    // own number. Labels and the picture have none.
    std::optional<int> tabOrder;
};

constexpr auto L = ControlKind::Label;
constexpr auto B = ControlKind::Button;
constexpr ColorValue Black = 0x000000;
constexpr ColorValue Red = 0x0000FF; // red in the low byte
// Converts to an empty optional of either type, so one name fills both the colour and the tab
// order columns.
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
     true,
     Black,
     None},
    {"Image1", ControlKind::Picture, {112, 216, 100, 100}, "", "", 0, false, false, None, None},
    {"Label2", L, {40, 64, 46, 21}, "", "Comic Sans MS", 15, true, false, Black, None},
    {"Label3", L, {464, 64, 62, 24}, "", "Arial", 20, true, false, Red, None},
    {"Panel1", ControlKind::Panel, {232, 144, 150, 150}, "", "", 0, false, false, None, 0},
    {"Button1", B, {568, 40, 85, 35}, "Negro", "Comic Sans MS", 19, false, true, None, 1},
    {"Button2", B, {568, 80, 85, 35}, "Blanco", "Comic Sans MS", 19, false, true, None, 2},
    {"Button3", B, {568, 120, 85, 35}, "Rojo", "Comic Sans MS", 19, false, true, None, 3},
    {"Button4", B, {568, 160, 85, 35}, "Rosa", "Comic Sans MS", 19, false, true, None, 4},
    {"Button5", B, {568, 200, 85, 35}, "Amarillo", "Comic Sans MS", 19, false, true, None, 5},
    {"Button6", B, {568, 240, 85, 35}, "Naranja", "Comic Sans MS", 19, false, true, None, 6},
    {"Button7", B, {568, 280, 85, 35}, "Azul", "Comic Sans MS", 19, false, true, None, 7},
    {"Button8", B, {568, 320, 85, 35}, "Violeta", "Comic Sans MS", 19, false, true, None, 8},
    {"Button9", B, {568, 360, 85, 35}, "Gris", "Comic Sans MS", 19, false, true, None, 9},
    {"Button10", B, {568, 400, 85, 35}, "Marrón", "Comic Sans MS", 19, false, true, None, 10},
    {"Button11", B, {248, 216, 169, 57}, "Commencer !", "Comic Sans MS", 21, false, true, None, 11},
    {"Button12", B, {568, 440, 85, 35}, "Verde", "Comic Sans MS", 19, false, true, None, 12},
};

TEST(Form1Layout, HoldsEveryControlAsDesignedInCreationOrder) {
    // Has to stop the test, not just report: the loop is bounded by Form1Controls, and Expected is
    // a plain array that would be read past its end if it were shorter.
    ASSERT_EQ(std::size(Expected), Form1Controls.size());
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        const ControlLayout& control = Form1Controls.at(i);
        const Designed& expected = Expected[i];
        // Adds the control's name to any failure below, which would otherwise show only the two
        // values that differ.
        SCOPED_TRACE(std::string(expected.name));
        EXPECT_EQ(control.name, expected.name);
        EXPECT_EQ(control.kind, expected.kind);
        EXPECT_EQ(control.bounds, expected.bounds);
        EXPECT_EQ(control.caption, expected.text);
        EXPECT_EQ(control.font.has_value(), !expected.face.empty());
        // Reading through an empty optional is undefined, so a control without a font skips these;
        // the check above has already reported it if a font was expected.
        if (control.font) {
            EXPECT_EQ(control.font->face, expected.face);
            EXPECT_EQ(control.font->pixelSize, expected.pixelSize);
            EXPECT_EQ(control.font->bold, expected.bold);
        }
        EXPECT_EQ(control.textColor, expected.textColor);
        EXPECT_EQ(control.ShownAtStart(), expected.shownAtStart);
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
    // Ties the text to the first entry, so Label1 must stay at the front of the description.
    EXPECT_EQ(Instructions, Form1Controls.front().caption);
}

TEST(Rules, HoldTheGamesFiguresAndTexts) {
    EXPECT_EQ(GameSeconds, 100);
    EXPECT_EQ(RightAnswerPoints, 100);
    EXPECT_EQ(WrongAnswerPoints, 50);
    EXPECT_EQ(RightVerdict, "Juste !");
    EXPECT_EQ(WrongVerdict, "Faux !");
    EXPECT_EQ(ScoreCaption(150), "Score : 150 Pts");
    // A score can fall below zero, and the minus sign then stands directly before the digits.
    EXPECT_EQ(ScoreCaption(-50), "Score : -50 Pts");
    EXPECT_EQ(ScoreCaption(0), "Score : 0 Pts");
    // One line feed, no carriage return.
    EXPECT_EQ(FinalMessage(150), "Fini !\nScore Final : 150 Pts");
    EXPECT_EQ(FinalMessage(-1250), "Fini !\nScore Final : -1250 Pts");
    EXPECT_EQ(NoTimerMessage, "Pas assez de timers disponibles.");
}

TEST(Form1Layout, EachColourButtonNamesItsEntryOfTheColourTable) {
    int seen = 0;
    for (const ControlLayout& control : Form1Controls) {
        // Controls that stand for no colour are passed over, the start button Button11 among them.
        if (!control.colorIndex) {
            continue;
        }
        SCOPED_TRACE(std::string(control.name));
        EXPECT_EQ(control.caption, ColorNames.at(static_cast<std::size_t>(*control.colorIndex)));
        // The column runs down in the table's order.
        EXPECT_EQ(control.bounds.top, 40 + 40 * *control.colorIndex);
        // Compared before it is incremented, so the indexes must run 0, 1, 2 and on in creation
        // order, with no gap or repeat. Button12 follows Button11 yet carries index 10, which puts
        // its top at 40 + 40 * 10 = 440.
        EXPECT_EQ(*control.colorIndex, seen++);
        EXPECT_EQ(Form1Controls.at(IndexOfColorButton(*control.colorIndex)).name, control.name);
    }
    // Catches a colour at the end of the table that has no button, which the loop alone would not
    // notice.
    EXPECT_EQ(seen, ColorCount);
    // ColorCount is one past the last valid index, and must give NoControl instead of some entry.
    EXPECT_EQ(IndexOfColorButton(ColorCount), NoControl);
}

TEST(Form1Layout, TheRulesControlsAndTheTabOrderResolveToTheirEntries) {
    for (const Control control :
         {Control::Label2, Control::Label3, Control::Panel1, Control::Button11}) {
        EXPECT_EQ(LayoutOf(control).name, NameOf(control));
    }
    EXPECT_EQ(IndexOfControl("Button13"), NoControl);
    for (std::size_t position = 0; position < TabOrder.size(); ++position) {
        // TabOrder holds indexes into Form1Controls. An entry whose tabOrder is empty compares
        // unequal to any position, so it fails here without being dereferenced.
        EXPECT_EQ(Form1Controls.at(TabOrder.at(position)).tabOrder, static_cast<int>(position));
    }
}

// The upright arrangement, as designed for a phone held upright.
const std::pair<std::string_view, Rect> UprightExpected[] = {
    {"Label1", {12, 8, 336, 42}},      {"Image1", {112, 216, 100, 100}},
    {"Label2", {16, 62, 200, 21}},     {"Label3", {290, 60, 62, 24}},
    {"Panel1", {105, 96, 150, 150}},   {"Button1", {14, 266, 104, 72}},
    {"Button2", {128, 266, 104, 72}},  {"Button3", {242, 266, 104, 72}},
    {"Button4", {14, 352, 104, 72}},   {"Button5", {128, 352, 104, 72}},
    {"Button6", {242, 352, 104, 72}},  {"Button7", {14, 438, 104, 72}},
    {"Button8", {128, 438, 104, 72}},  {"Button9", {242, 438, 104, 72}},
    {"Button10", {71, 524, 104, 72}},  {"Button11", {95, 139, 170, 64}},
    {"Button12", {185, 524, 104, 72}},
};

TEST(Form1Layout, HoldsTheUprightArrangementAsDesigned) {
    EXPECT_EQ(UprightWidth, 360);
    EXPECT_EQ(UprightHeight, 640);
    ASSERT_EQ(std::size(UprightExpected), Form1Controls.size());
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        SCOPED_TRACE(std::string(UprightExpected[i].first));
        // Keeps this table in the same order as the description; otherwise a rectangle could be
        // held against the wrong control.
        EXPECT_EQ(Form1Controls.at(i).name, UprightExpected[i].first);
        EXPECT_EQ(Form1Controls.at(i).upright, UprightExpected[i].second);
    }
}

// What the upright figures are for: a thumb hits every button at 360 x 640, and the start button
// stands where the square will show.
TEST(Form1Layout, UprightButtonsFitAThumbWhereTheSquareWillShow) {
    constexpr int ThumbPixels = 44;
    for (const ControlLayout& control : Form1Controls) {
        if (control.kind == ControlKind::Button) {
            SCOPED_TRACE(std::string(control.name));
            EXPECT_GE(control.upright.width, ThumbPixels);
            EXPECT_GE(control.upright.height, ThumbPixels);
        }
    }
    const Rect square = LayoutOf(Control::Panel1).upright;
    const Rect start = LayoutOf(Control::Button11).upright;
    // Compares centres at twice their value, so no half pixel is lost to integer division. Across,
    // 2 * 95 + 170 and 2 * 105 + 150 both give 360; down, 2 * 139 + 64 and 2 * 96 + 150 both give
    // 342.
    EXPECT_EQ(2 * start.left + start.width, 2 * square.left + square.width);
    EXPECT_EQ(2 * start.top + start.height, 2 * square.top + square.height);
}

std::string Describe(const Rect& rect) {
    std::ostringstream text;
    text << "(" << rect.left << ", " << rect.top << ") " << rect.width << " x " << rect.height;
    return text.str();
}

bool Overlap(const Rect& a, const Rect& b) {
    // Strict comparisons, so rectangles that merely share an edge do not overlap. Upright, Button1
    // ends at 14 + 104 = 118 and Button2 starts at 128, so the second test is false and the pair
    // is clear.
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

// Whether the description ever shows the two controls at once; the hidden picture never shows.
bool ShownTogether(const ControlLayout& a, const ControlLayout& b) {
    // Both must be shown in the same phase. Button11 shows while idle and Panel1 while playing, so
    // no single phase has the two and the answer is false.
    return std::ranges::any_of(std::array{Phase::Idle, Phase::Playing},
                               [&](Phase phase) { return a.ShownIn(phase) && b.ShownIn(phase); });
}

struct Arrangement {
    std::string_view name;
    int width;
    int height;
    // Selects which of a control's two rectangles this arrangement uses, so one loop body serves
    // both.
    Rect ControlLayout::*place;
};

// A row added here goes through both geometry tests below with no other change.
constexpr auto Arrangements = std::to_array<Arrangement>({
    {"landscape", ClientWidth, ClientHeight, &ControlLayout::bounds},
    {"upright", UprightWidth, UprightHeight, &ControlLayout::upright},
});

// A control past the edge is cut off or never seen: a colour added to the table must find room
// in both arrangements before the game can ask for it.
TEST(Form1Layout, EveryControlLiesInsideTheClientAreaOfBothArrangements) {
    for (const Arrangement& arrangement : Arrangements) {
        for (const ControlLayout& control : Form1Controls) {
            const Rect& rect = control.*arrangement.place;
            // Touching the far edge is allowed. The lowest landscape button ends at 440 + 35 = 475
            // of 493; one more at the same spacing would end at 480 + 35 = 515 and fail. Hidden
            // controls are held to this too.
            EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.Right() <= arrangement.width &&
                        rect.Bottom() <= arrangement.height)
                << arrangement.name << ": " << control.name << " at " << Describe(rect)
                << " leaves the client area of " << arrangement.width << " x "
                << arrangement.height;
        }
    }
}

// Two controls shown at once never cover each other; the start button and the square share a
// place, and the description never shows them together.
TEST(Form1Layout, NoTwoControlsShownTogetherOverlapInEitherArrangement) {
    for (const Arrangement& arrangement : Arrangements) {
        for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
            // Starting after i takes each pair once and never sets a control against itself, which
            // would always overlap.
            for (std::size_t j = i + 1; j < Form1Controls.size(); ++j) {
                const ControlLayout& a = Form1Controls.at(i);
                const ControlLayout& b = Form1Controls.at(j);
                const Rect& rectA = a.*arrangement.place;
                const Rect& rectB = b.*arrangement.place;
                // Overlap alone is no failure: upright, the picture lies partly under the square,
                // and passes because it is never shown.
                EXPECT_FALSE(ShownTogether(a, b) && Overlap(rectA, rectB))
                    << arrangement.name << ": " << a.name << " at " << Describe(rectA)
                    << " overlaps " << b.name << " at " << Describe(rectB);
            }
        }
    }
}

} // namespace
} // namespace pintaro
