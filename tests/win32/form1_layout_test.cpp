// The window at rest: its own properties, and each control where, how and in what order it is made.
#include "tests/win32/form_thread.h"

#include "game/form1_layout.h"

#include "win32/utf16_conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pintaro::testing {
namespace {

// The window class that makes each kind of control; the hidden picture has no window.
constexpr PerKind<const char*> WindowClasses{
    .label = "Static", .picture = "", .panel = "TPanel", .button = "Button"};

std::string ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return Narrow(name);
}

class Form1Layout : public ::testing::Test {
  protected:
    FormThread form;
};

TEST_F(Form1Layout, WindowIsFixedCentredAndTitled) {
    HWND window = form.Window();
    EXPECT_EQ(TextOf(window), ApplicationTitle);
    EXPECT_EQ(ClassOf(window), "TForm1");
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, ClientWidth);
    EXPECT_EQ(client.bottom, ClientHeight);
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    // Centred to the pixel in the work area; an odd difference leaves half a pixel to one side.
    RECT frame{};
    GetWindowRect(window, &frame);
    const RECT work = ScreenWorkArea();
    EXPECT_LE(std::abs(frame.left + frame.right - work.left - work.right), 1);
    EXPECT_LE(std::abs(frame.top + frame.bottom - work.top - work.bottom), 1);
    // The tests carry the program's resources: MAINICON is the window's icon.
    EXPECT_NE(GetClassLongPtrW(window, GCLP_HICON), 0);
}

TEST_F(Form1Layout, ControlsInCreationOrder) {
    HWND child = GetWindow(form.Window(), GW_CHILD);
    for (const ControlLayout& layout : Form1Controls) {
        SCOPED_TRACE(layout.name);
        if (layout.kind == ControlKind::Picture) {
            // The background draws the tile from its own copy.
            EXPECT_EQ(form.Control(layout.name), nullptr);
            continue;
        }
        ASSERT_EQ(child, form.Control(layout.name));
        EXPECT_EQ(ClassOf(child), WindowClasses.Of(layout.kind));
        EXPECT_EQ(TextOf(child), layout.caption);
        EXPECT_EQ(IsWindowVisible(child) != FALSE, layout.ShownAtStart());
        EXPECT_TRUE(IsWindowEnabled(child));
        const RECT bounds = BoundsInParent(child);
        EXPECT_EQ(bounds.left, layout.bounds.left);
        EXPECT_EQ(bounds.top, layout.bounds.top);
        if (layout.kind != ControlKind::Label) {
            EXPECT_EQ(bounds.right, layout.bounds.Right());
            EXPECT_EQ(bounds.bottom, layout.bounds.Bottom());
        } else if (!layout.caption.empty()) {
            // Sized to its text in its own font, which may stand in for the designed one.
            const SIZE extent = TextExtent(child, Widen(TextOf(child)));
            EXPECT_EQ(bounds.right - bounds.left, extent.cx);
            EXPECT_EQ(bounds.bottom - bounds.top, extent.cy);
        }
        if (layout.font) {
            auto* font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
            LOGFONTW logical{};
            ASSERT_NE(GetObjectW(font, sizeof(logical), &logical), 0);
            EXPECT_EQ(Narrow(logical.lfFaceName), layout.font->face);
            // The em height: negative, without the internal leading.
            EXPECT_EQ(logical.lfHeight, -layout.font->pixelSize);
            EXPECT_EQ(logical.lfWeight, layout.font->bold ? FW_BOLD : FW_NORMAL);
        }
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        EXPECT_EQ((style & WS_TABSTOP) != 0, layout.tabStop);
        if (layout.kind == ControlKind::Button) {
            // Plain push buttons, none a default button until it has the focus.
            EXPECT_TRUE((style & BS_TYPEMASK) == BS_PUSHBUTTON ||
                        ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && form.Focus() == child));
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr);
}

// The system's own walk (which screen readers and the dialog functions use) agrees with the
// game's tab order.
TEST_F(Form1Layout, TabWalksTheButtonsInOrderFromTheFirst) {
    EXPECT_EQ(form.Focus(), form.Button(1));
    HWND stop = form.Button(1);
    for (const std::size_t index : TabOrder) {
        const ControlLayout& layout = Form1Controls.at(index);
        if (!layout.tabStop) {
            continue;
        }
        SCOPED_TRACE(layout.name);
        EXPECT_EQ(stop, form.Control(layout.name));
        stop = GetNextDlgTabItem(form.Window(), stop, FALSE);
    }
    EXPECT_EQ(stop, form.Button(1));
}

TEST_F(Form1Layout, ButtonCaptionsAreTheColourTable) {
    for (const ControlLayout& layout : Form1Controls) {
        if (layout.colorIndex) {
            EXPECT_EQ(TextOf(form.Control(layout.name)),
                      ColorNames.at(static_cast<std::size_t>(*layout.colorIndex)));
        }
    }
}

TEST_F(Form1Layout, LabelsAreTransparentAndColoured) {
    // What the window tells each label to draw with, asked the way the label asks.
    HDC dc = CreateCompatibleDC(nullptr);
    for (const ControlLayout& layout : Form1Controls) {
        if (layout.kind != ControlKind::Label) {
            continue;
        }
        SCOPED_TRACE(layout.name);
        SetBkMode(dc, OPAQUE);
        SetTextColor(dc, RGB(1, 2, 3));
        const LRESULT brush =
            SendMessageW(form.Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(form.Control(layout.name)));
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
        EXPECT_EQ(std::optional<ColorValue>(GetTextColor(dc)), layout.textColor);
    }
    DeleteDC(dc);
}

} // namespace
} // namespace pintaro::testing

namespace pintaro::testing {
namespace {

TEST(Form1Start, MinimisedStartRestoresToTheFirstButton) {
    FormThread form(SW_SHOWMINIMIZED);
    EXPECT_TRUE(IsIconic(form.Window()));
    PostMessageW(form.Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
    // The window leaves the taskbar before its activation hands the focus back: a busy machine
    // can show the one without the other for a while.
    form.SettleUntil(
        [&] { return IsIconic(form.Window()) == FALSE && form.Focus() == form.Button(1); });
    ASSERT_FALSE(IsIconic(form.Window()));
    RECT client{};
    GetClientRect(form.Window(), &client);
    EXPECT_EQ(client.right, ClientWidth);
    EXPECT_EQ(client.bottom, ClientHeight);
    EXPECT_EQ(form.Focus(), form.Button(1));
}

} // namespace
} // namespace pintaro::testing
