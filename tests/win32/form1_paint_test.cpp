// What the window shows on a real display: the tiles, the square's bevel, and labels that leave no
// trace when their text changes. Needs an X display.
#include "tests/win32/form_thread.h"

#include "picture/jpeg_decoder.h"
#include "picture/palette_image.h"
#include "resources/tile_jpeg.h"
#include "win32/tiled_background.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace pintaro::testing {
namespace {

constexpr int Step = 100;

const RgbImage& Tile() {
    static const RgbImage tile = DecodeJpeg(TileJpeg()).value_or(RgbImage{});
    return tile;
}

COLORREF TileColorAt(int x, int y) {
    const auto at =
        (static_cast<std::size_t>(y % Step) * Step + static_cast<std::size_t>(x % Step)) * 3;
    return RGB(Tile().pixels.at(at), Tile().pixels.at(at + 1), Tile().pixels.at(at + 2));
}

// A copy of what a device context shows, one 32-bit pixel each.
class Capture {
  public:
    Capture(HDC source, int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(source);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_),
                                   nullptr, 0);
        original_ = SelectObject(dc_, bitmap_);
        if (source != nullptr) {
            BitBlt(dc_, 0, 0, width, height, source, 0, 0, SRCCOPY);
        }
    }
    ~Capture() {
        SelectObject(dc_, original_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    Capture(Capture&&) = delete;
    Capture& operator=(Capture&&) = delete;

    [[nodiscard]] HDC Dc() const { return dc_; }
    [[nodiscard]] COLORREF At(int x, int y) const {
        const std::uint32_t pixel =
            bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(x)];
        return RGB(pixel >> 16U & 0xFFU, pixel >> 8U & 0xFFU, pixel & 0xFFU);
    }
    // The first pixel in the rectangle that differs from what `expected` gives, described.
    template <typename Expected>
    [[nodiscard]] std::string Difference(const RECT& area, Expected expected) const {
        for (int y = area.top; y < std::min<int>(area.bottom, height_); ++y) {
            for (int x = area.left; x < std::min<int>(area.right, width_); ++x) {
                if (At(x, y) != expected(x, y)) {
                    std::ostringstream why;
                    why << "pixel " << x << "," << y << " is " << std::hex << At(x, y)
                        << ", expected " << expected(x, y);
                    return why.str();
                }
            }
        }
        return {};
    }

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

std::unique_ptr<Capture> CaptureClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    auto capture = std::make_unique<Capture>(dc, client.right, client.bottom);
    ReleaseDC(window, dc);
    return capture;
}

std::string TileDifference(const Capture& capture, const RECT& area) {
    return capture.Difference(area, TileColorAt);
}

TEST(Form1Paint, TilesCoverTheWindowToItsPartialEdges) {
    ASSERT_EQ(Tile().width, Step);
    FormThread form;
    const auto capture = CaptureClient(form.Window());
    // Below the start button, right of the column of buttons, between the instructions and the
    // buttons: the last column shows 88 pixels of its tile, the last row 93.
    EXPECT_EQ(TileDifference(*capture, {0, 300, 560, 493}), "");
    EXPECT_EQ(TileDifference(*capture, {655, 0, 688, 493}), "");
    EXPECT_EQ(TileDifference(*capture, {0, 30, 688, 40}), "");
}

TEST(Form1Paint, LabelsLeaveNoTraceOfTheirOldText) {
    FormThread form;
    form.Click(form.Button(11));
    const RECT hundred = BoundsInParent(form.Control("Label3"));
    form.Tick();
    ASSERT_EQ(TextOf(form.Control("Label3")), "99");
    const RECT ninetyNine = BoundsInParent(form.Control("Label3"));
    ASSERT_LT(ninetyNine.right, hundred.right);
    const auto capture = CaptureClient(form.Window());
    EXPECT_EQ(
        TileDifference(*capture, {ninetyNine.right, hundred.top, hundred.right, hundred.bottom}),
        "");
    // The new text is drawn, in red, over the tiles.
    bool red = false;
    for (int x = ninetyNine.left; x < ninetyNine.right; ++x) {
        red = red || capture->At(x, (ninetyNine.top + ninetyNine.bottom) / 2) == RGB(255, 0, 0);
    }
    EXPECT_TRUE(red);
}

TEST(Form1Paint, SquareHasARaisedBevelAroundItsColour) {
    FormThread form;
    form.Click(form.Button(11));
    const ColorValue value = form.Form().squareColor;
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
    EXPECT_GT(client.right, 688);
    EXPECT_GT(client.bottom, 493);
    const auto capture = CaptureClient(form.Window());
    EXPECT_EQ(TileDifference(*capture, {700, 0, client.right, client.bottom}), "");
    EXPECT_EQ(TileDifference(*capture, {0, 500, client.right, client.bottom}), "");
}

TEST(TiledBackground, PaletteDisplaysGetThePaletteColours) {
    const PaletteImage expected = ToPaletteImage(Tile());
    TiledBackground background(TileJpeg());
    Capture canvas(nullptr, 250, 130);
    background.Paint(canvas.Dc(), {0, 0, 250, 130}, {250, 130}, RGB(255, 251, 240),
                     TileDepth::Palette);
    EXPECT_EQ(canvas.Difference({0, 0, 250, 130},
                                [&](int x, int y) {
                                    const PaletteColor color =
                                        expected.palette.at(expected.indices.at(
                                            static_cast<std::size_t>(y % Step * Step + x % Step)));
                                    return RGB(color.red, color.green, color.blue);
                                }),
              "");
}

TEST(TiledBackground, ADirtyRectangleGetsEveryTileThatMeetsIt) {
    TiledBackground background(TileJpeg());
    Capture canvas(nullptr, 300, 300);
    const RECT all{0, 0, 300, 300};
    FillRect(canvas.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // A clip, as BeginPaint sets one, and the dirty rectangle it gives.
    const RECT dirty{150, 120, 260, 230};
    IntersectClipRect(canvas.Dc(), dirty.left, dirty.top, dirty.right, dirty.bottom);
    background.Paint(canvas.Dc(), {dirty.left, dirty.top, dirty.right, dirty.bottom}, {300, 300},
                     RGB(255, 251, 240), TileDepth::TrueColor);
    EXPECT_EQ(TileDifference(canvas, dirty), "");
}

} // namespace
} // namespace pintaro::testing
