// What the window shows on a real display: the tiles, the square's bevel, and labels that leave no
// trace when their text changes. Needs an X display.
#include "tests/win32/form_thread.h"
#include "tests/win32/screen_capture.h"

#include "game/rules.h"
#include "picture/palette_image.h"
#include "picture/tile_scaling.h"
#include "resources/tile_jpeg.h"
#include "win32/tiled_background.h"

#include <gtest/gtest.h>

namespace pintaro::testing {
namespace {

const TileAt& TileAt96() {
    static const TileAt tile(LayoutDpi);
    return tile;
}

std::string TileDifference(const Capture& capture, const RECT& area) {
    return capture.Difference(area, TileAt96());
}

TEST(Form1Paint, TilesCoverTheWindowToItsPartialEdges) {
    ASSERT_EQ(Tile().width, 100);
    FormThread form;
    const auto capture = CaptureClient(form.Window());
    // Below the start button, right of the column of buttons, between the instructions and the
    // buttons: the last column shows 88 pixels of its tile, the last row 93.
    EXPECT_EQ(TileDifference(*capture, {0, 300, 560, ClientHeight}), "");
    EXPECT_EQ(TileDifference(*capture, {655, 0, ClientWidth, ClientHeight}), "");
    EXPECT_EQ(TileDifference(*capture, {0, 30, ClientWidth, 40}), "");
}

// The first tick after which the seconds have one digit fewer, so the label narrows; 0 if none
// does before the game ends.
int TicksToFewerDigits() {
    for (int ticks = 1; ticks < GameSeconds; ++ticks) {
        if (Decimal(GameSeconds - ticks).size() < Decimal(GameSeconds - ticks + 1).size()) {
            return ticks;
        }
    }
    return 0;
}

TEST(Form1Paint, LabelsLeaveNoTraceOfTheirOldText) {
    const int ticks = TicksToFewerDigits();
    ASSERT_GT(ticks, 0) << "the seconds never lose a digit in a game of " << GameSeconds;
    FormThread form;
    form.Click(form.Button(11));
    form.Ticks(ticks - 1);
    const RECT wide = BoundsInParent(form.Control("Label3"));
    form.Tick();
    ASSERT_EQ(TextOf(form.Control("Label3")), Decimal(GameSeconds - ticks));
    const RECT narrow = BoundsInParent(form.Control("Label3"));
    ASSERT_LT(narrow.right, wide.right);
    const auto capture = CaptureClient(form.Window());
    EXPECT_EQ(TileDifference(*capture, {narrow.right, wide.top, wide.right, wide.bottom}), "");
    // The new text is drawn, in red, over the tiles.
    bool red = false;
    for (int x = narrow.left; x < narrow.right; ++x) {
        red = red || capture->At(x, (narrow.top + narrow.bottom) / 2) == RGB(255, 0, 0);
    }
    EXPECT_TRUE(red);
}

TEST(Form1Paint, SquareHasARaisedBevelAroundItsColour) {
    FormThread form;
    form.Click(form.Button(11));
    const ColorValue value = form.SquareColor();
    const COLORREF color = RGB(RedOf(value), GreenOf(value), BlueOf(value));
    const RECT square = BoundsInParent(form.Control("Panel1"));
    const auto capture = CaptureClient(form.Window());
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    for (int ring = 0; ring < 5; ++ring) {
        SCOPED_TRACE(ring);
        EXPECT_EQ(capture->At(square.left + ring, square.top + 70), light);
        EXPECT_EQ(capture->At(square.left + 70, square.top + ring), light);
        EXPECT_EQ(capture->At(square.right - 1 - ring, square.top + 70), shadow);
        EXPECT_EQ(capture->At(square.left + 70, square.bottom - 1 - ring), shadow);
    }
    EXPECT_EQ(
        capture->Difference({square.left + 5, square.top + 5, square.right - 5, square.bottom - 5},
                            [&](int, int) { return color; }),
        "");
}

TEST(Form1Paint, MaximisedStartTilesTheWholeScreen) {
    FormThread form(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(form.Window()));
    RECT client{};
    GetClientRect(form.Window(), &client);
    EXPECT_GT(client.right, ClientWidth);
    EXPECT_GT(client.bottom, ClientHeight);
    const auto capture = CaptureClient(form.Window());
    EXPECT_EQ(TileDifference(*capture, {700, 0, client.right, client.bottom}), "");
    EXPECT_EQ(TileDifference(*capture, {0, 500, client.right, client.bottom}), "");
}

// At 96 dpi and above, where the tile is drawn scaled.
TEST(TiledBackground, PaletteDisplaysGetThePaletteColours) {
    for (const UINT dpi : {96U, 144U}) {
        SCOPED_TRACE(dpi);
        const int step = Scaled(Tile().height, dpi);
        const PaletteImage expected = ToPaletteImage(ScaleTile(Tile(), step, step));
        TiledBackground background(TileJpeg());
        Capture canvas(nullptr, 250, 130);
        background.Paint(canvas.Dc(), {0, 0, 250, 130}, {250, 130}, RGB(255, 251, 240),
                         TileDepth::Palette, dpi);
        EXPECT_EQ(canvas.Difference({0, 0, 250, 130},
                                    [&](int x, int y) {
                                        const PaletteColor color = expected.palette.at(
                                            expected.indices.at(static_cast<std::size_t>(
                                                y % step * step + x % step)));
                                        return RGB(color.red, color.green, color.blue);
                                    }),
                  "");
    }
}

TEST(TiledBackground, ADirtyRectangleGetsEveryTileThatMeetsIt) {
    for (const UINT dpi : {96U, 144U}) {
        SCOPED_TRACE(dpi);
        TiledBackground background(TileJpeg());
        Capture canvas(nullptr, 300, 300);
        const RECT all{0, 0, 300, 300};
        FillRect(canvas.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // A clip, as BeginPaint sets one, and the dirty rectangle it gives.
        const RECT dirty{150, 120, 260, 230};
        IntersectClipRect(canvas.Dc(), dirty.left, dirty.top, dirty.right, dirty.bottom);
        background.Paint(canvas.Dc(), {dirty.left, dirty.top, dirty.right, dirty.bottom},
                         {300, 300}, RGB(255, 251, 240), TileDepth::TrueColor, dpi);
        EXPECT_EQ(canvas.Difference(dirty, TileAt(dpi)), "");
    }
}

} // namespace
} // namespace pintaro::testing
