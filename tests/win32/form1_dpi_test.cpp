// The window at the display's density, run once for each density in a Wine prefix set to it: its
// client area, every control's place and font, Label1's text, the tiles and the square's bevel,
// all scaled from the 96-dpi layout; and a move to a denser monitor. Needs an X display.
// Usage: win32_dpi_tests DPI, the density the prefix was set to.
#include "tests/win32/form_thread.h"
#include "tests/win32/screen_capture.h"

#include "game/form1_layout.h"
#include "win32/dpi.h"
#include "win32/utf16_conversion.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pintaro::testing {
namespace {

UINT displayDpi = LayoutDpi;

double Scale(UINT dpi) {
    return static_cast<double>(dpi) / LayoutDpi;
}

// Within a pixel of the layout's length times the scale: each length is rounded on its own.
void ExpectScaled(int actual, int layoutLength, UINT dpi, const char* what) {
    EXPECT_NEAR(actual, layoutLength * Scale(dpi), 1.0) << what;
}

void ExpectLaidOutAt(const FormThread& form, UINT dpi) {
    RECT client{};
    GetClientRect(form.Window(), &client);
    ExpectScaled(client.right, ClientWidth, dpi, "client width");
    ExpectScaled(client.bottom, ClientHeight, dpi, "client height");
    for (const ControlLayout& layout : Form1Controls) {
        if (layout.kind == ControlKind::Picture) {
            continue;
        }
        SCOPED_TRACE(layout.name);
        HWND control = form.Control(layout.name);
        const RECT bounds = BoundsInParent(control);
        ExpectScaled(bounds.left, layout.bounds.left, dpi, "left");
        ExpectScaled(bounds.top, layout.bounds.top, dpi, "top");
        // Labels fit their text instead.
        if (layout.kind != ControlKind::Label) {
            ExpectScaled(bounds.right, layout.bounds.Right(), dpi, "right");
            ExpectScaled(bounds.bottom, layout.bounds.Bottom(), dpi, "bottom");
        }
        if (layout.font) {
            LOGFONTW logical{};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)),
                       sizeof(logical), &logical);
            ExpectScaled(-logical.lfHeight, layout.font->pixelSize, dpi, "em height");
        }
    }
}

// Where no control stands: below the start button and left of the column of buttons, right of
// that column, and the strip between the instructions and the buttons.
void ExpectTilesCover(HWND window, UINT dpi) {
    const auto capture = CaptureClient(window);
    RECT client{};
    GetClientRect(window, &client);
    const TileAt tiles(dpi);
    EXPECT_EQ(capture->Difference({0, Scaled(300, dpi), Scaled(560, dpi), client.bottom}, tiles),
              "");
    EXPECT_EQ(capture->Difference({Scaled(660, dpi), 0, client.right, client.bottom}, tiles), "");
    EXPECT_EQ(capture->Difference({0, Scaled(30, dpi), client.right, Scaled(40, dpi)}, tiles), "");
}

TEST(Form1Dpi, TheWindowTakesTheDisplaysDensity) {
    FormThread form;
    EXPECT_EQ(DpiOf(form.Window()), displayDpi);
    ExpectLaidOutAt(form, displayDpi);
}

// Measured against the same text in the font at its designed size.
TEST(Form1Dpi, Label1sTextGrowsByTheScale) {
    FormThread form;
    HWND label = form.Control("Label1");
    const TextFont& designed = *Form1Controls.at(IndexOfControl("Label1")).font;
    HFONT font =
        CreateFontW(-designed.pixelSize, 0, 0, 0, designed.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                    FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Widen(designed.face).c_str());
    HDC dc = GetDC(label);
    HGDIOBJ original = SelectObject(dc, font);
    const std::wstring text = Widen(Instructions);
    SIZE atDesignedSize{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &atDesignedSize);
    SelectObject(dc, original);
    ReleaseDC(label, dc);
    DeleteObject(font);
    const RECT bounds = BoundsInParent(label);
    // The em height is rounded to a whole pixel before the face adds its leading.
    EXPECT_NEAR(bounds.bottom - bounds.top, atDesignedSize.cy * Scale(displayDpi), 2.0);
    EXPECT_NEAR(bounds.right - bounds.left, atDesignedSize.cx * Scale(displayDpi),
                atDesignedSize.cx * 0.05);
}

TEST(Form1Dpi, TilesCoverTheClientArea) {
    FormThread form;
    ExpectTilesCover(form.Window(), displayDpi);
}

TEST(Form1Dpi, TheSquaresBevelIsScaled) {
    FormThread form;
    form.Click(form.Button(11));
    const ColorValue value = form.SquareColor();
    const RECT square = BoundsInParent(form.Control("Panel1"));
    const auto capture = CaptureClient(form.Window());
    const int bevel = Scaled(BevelWidth, displayDpi);
    const int middle = (square.bottom - square.top) / 2;
    for (int ring = 0; ring < bevel; ++ring) {
        SCOPED_TRACE(ring);
        EXPECT_EQ(capture->At(square.left + ring, square.top + middle),
                  GetSysColor(COLOR_3DHIGHLIGHT));
        EXPECT_EQ(capture->At(square.right - 1 - ring, square.top + middle),
                  GetSysColor(COLOR_3DSHADOW));
    }
    EXPECT_EQ(capture->At(square.left + bevel, square.top + middle),
              RGB(RedOf(value), GreenOf(value), BlueOf(value)));
}

// As the system does when the window moves to a denser monitor: the window takes the rectangle
// suggested for it, and lays itself out again at the new density.
TEST(Form1Dpi, ADensityChangeTakesTheSuggestedRectangleAndLaysOutAgain) {
    FormThread form;
    const UINT denser = displayDpi + LayoutDpi / 2;
    RECT frame{};
    RECT client{};
    GetWindowRect(form.Window(), &frame);
    GetClientRect(form.Window(), &client);
    const RECT work = ScreenWorkArea();
    const RECT suggested{
        work.left, work.top,
        work.left + Scaled(ClientWidth, denser) + frame.right - frame.left - client.right,
        work.top + Scaled(ClientHeight, denser) + frame.bottom - frame.top - client.bottom};
    SendMessageW(form.Window(), WM_DPICHANGED, MAKEWPARAM(denser, denser),
                 reinterpret_cast<LPARAM>(&suggested));
    form.Settle();
    GetWindowRect(form.Window(), &frame);
    EXPECT_TRUE(EqualRect(&frame, &suggested));
    ExpectLaidOutAt(form, denser);
    ExpectTilesCover(form.Window(), denser);
}

} // namespace
} // namespace pintaro::testing

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: win32_dpi_tests DPI\n");
        return 2;
    }
    pintaro::testing::displayDpi = static_cast<UINT>(std::atoi(argv[1]));
    return RUN_ALL_TESTS();
}
