// The window at rest: its own properties, and each control where, how and in what order it is made.
#include "tests/form1_layout.h"
#include "tests/win32/form_thread.h"

#include "win32/wide_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pintaro::testing {
namespace {

// The window's child id for a control of the table.
int IdOf(const ControlFact& control) {
    switch (control.kind) {
    case ControlKind::Label:
        return IdLabel1 + control.number - 1;
    case ControlKind::Panel:
        return IdPanel1;
    case ControlKind::Button:
        break;
    }
    return IdButton1 + control.number - 1;
}

// The window class that makes each kind of control.
const char* WindowClassOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label:
        return "Static";
    case ControlKind::Panel:
        return "TPanel";
    case ControlKind::Button:
        break;
    }
    return "Button";
}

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
    EXPECT_EQ(TextOf(window), "Pintaro");
    EXPECT_EQ(ClassOf(window), "TForm1");
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 688);
    EXPECT_EQ(client.bottom, 493);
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
    for (const ControlFact& fact : Form1Controls) {
        SCOPED_TRACE(NameOf(fact));
        ASSERT_EQ(child, form.Control(IdOf(fact)));
        EXPECT_EQ(ClassOf(child), WindowClassOf(fact.kind));
        EXPECT_EQ(TextOf(child), fact.text);
        EXPECT_EQ(IsWindowVisible(child) != FALSE, fact.shownAtStart);
        EXPECT_TRUE(IsWindowEnabled(child));
        const RECT bounds = BoundsInParent(child);
        EXPECT_EQ(bounds.left, fact.left);
        EXPECT_EQ(bounds.top, fact.top);
        if (fact.width != 0) {
            EXPECT_EQ(bounds.right - bounds.left, fact.width);
            EXPECT_EQ(bounds.bottom - bounds.top, fact.height);
        } else if (*fact.text != '\0') {
            const SIZE extent = TextExtent(child, Widen(TextOf(child)));
            EXPECT_EQ(bounds.right - bounds.left, extent.cx);
            EXPECT_EQ(bounds.bottom - bounds.top, extent.cy);
        }
        if (fact.face != nullptr) {
            auto* font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
            LOGFONTW logical{};
            ASSERT_NE(GetObjectW(font, sizeof(logical), &logical), 0);
            EXPECT_EQ(Narrow(logical.lfFaceName), fact.face);
            // The em height: negative, without the internal leading.
            EXPECT_EQ(logical.lfHeight, -fact.pixelSize);
            EXPECT_EQ(logical.lfWeight, fact.bold ? FW_BOLD : FW_NORMAL);
        }
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        EXPECT_EQ((style & WS_TABSTOP) != 0, fact.tabStop.has_value());
        if (fact.kind == ControlKind::Button) {
            // Plain push buttons, none a default button until it has the focus.
            EXPECT_TRUE((style & BS_TYPEMASK) == BS_PUSHBUTTON ||
                        ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && form.Focus() == child));
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr);
}

TEST_F(Form1Layout, TabWalksTheButtonsInOrderFromTheFirst) {
    EXPECT_EQ(form.Focus(), form.Button(1));
    HWND stop = form.Button(1);
    for (const ControlFact& fact : Form1Controls) {
        if (!fact.tabStop) {
            continue;
        }
        SCOPED_TRACE(NameOf(fact));
        EXPECT_EQ(stop, form.Control(IdOf(fact)));
        stop = GetNextDlgTabItem(form.Window(), stop, FALSE);
    }
    EXPECT_EQ(stop, form.Button(1));
}

TEST_F(Form1Layout, ButtonCaptionsAreTheColourTable) {
    for (std::size_t i = 0; i < ColorNames.size(); ++i) {
        const int number = i < 10 ? static_cast<int>(i) + 1 : 12;
        EXPECT_EQ(TextOf(form.Button(number)), ColorNames.at(i));
    }
}

TEST_F(Form1Layout, LabelsAreTransparentAndColoured) {
    // What the window tells each label to draw with, asked the way the label asks.
    HDC dc = CreateCompatibleDC(nullptr);
    for (const ControlFact& fact : Form1Controls) {
        if (fact.kind != ControlKind::Label) {
            continue;
        }
        SCOPED_TRACE(NameOf(fact));
        SetBkMode(dc, OPAQUE);
        SetTextColor(dc, RGB(1, 2, 3));
        const LRESULT brush =
            SendMessageW(form.Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(form.Control(IdOf(fact))));
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
        EXPECT_EQ(std::optional<ColorValue>(GetTextColor(dc)), fact.textColor);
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
    ASSERT_TRUE(form.SettleUntil([&] { return IsIconic(form.Window()) == FALSE; }));
    RECT client{};
    GetClientRect(form.Window(), &client);
    EXPECT_EQ(client.right, 688);
    EXPECT_EQ(client.bottom, 493);
    EXPECT_EQ(form.Focus(), form.Button(1));
}

} // namespace
} // namespace pintaro::testing
