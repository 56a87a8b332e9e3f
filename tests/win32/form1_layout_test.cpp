// The window at rest: its own properties, and each control where, how and in what order it is made.
#include "tests/win32/form_thread.h"

#include "win32/wide_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pintaro::testing {
namespace {

struct ControlFact {
    int id;
    const char* name;
    const char* windowClass;
    RECT bounds;
    const char* text;
    const char* face;
    int pixelHeight;
    bool bold;
    bool visible;
    // Position among the tab stops, from 1; none for a control Tab passes over.
    std::optional<int> tabStop;
};

constexpr char Instructions[] =
    "Clique le plus vite sur le bouton correspondant à la couleur du carré au centre !";

// In creation order. Labels size themselves to their text: only their top-left corner is fixed.
const ControlFact Controls[] = {
    {IdLabel1,
     "Label1",
     "Static",
     {32, 8, 0, 0},
     Instructions,
     "Comic Sans MS",
     15,
     true,
     true,
     {}},
    {IdLabel2, "Label2", "Static", {40, 64, 0, 0}, "", "Comic Sans MS", 15, true, false, {}},
    {IdLabel3, "Label3", "Static", {464, 64, 0, 0}, "", "Arial", 20, true, false, {}},
    {IdPanel1, "Panel1", "TPanel", {232, 144, 382, 294}, "", nullptr, 0, false, false, {}},
    {IdButton1,
     "Button1",
     "Button",
     {568, 40, 653, 75},
     "Negro",
     "Comic Sans MS",
     19,
     false,
     true,
     1},
    {IdButton1 + 1,
     "Button2",
     "Button",
     {568, 80, 653, 115},
     "Blanco",
     "Comic Sans MS",
     19,
     false,
     true,
     2},
    {IdButton1 + 2,
     "Button3",
     "Button",
     {568, 120, 653, 155},
     "Rojo",
     "Comic Sans MS",
     19,
     false,
     true,
     3},
    {IdButton1 + 3,
     "Button4",
     "Button",
     {568, 160, 653, 195},
     "Rosa",
     "Comic Sans MS",
     19,
     false,
     true,
     4},
    {IdButton1 + 4,
     "Button5",
     "Button",
     {568, 200, 653, 235},
     "Amarillo",
     "Comic Sans MS",
     19,
     false,
     true,
     5},
    {IdButton1 + 5,
     "Button6",
     "Button",
     {568, 240, 653, 275},
     "Naranja",
     "Comic Sans MS",
     19,
     false,
     true,
     6},
    {IdButton1 + 6,
     "Button7",
     "Button",
     {568, 280, 653, 315},
     "Azul",
     "Comic Sans MS",
     19,
     false,
     true,
     7},
    {IdButton1 + 7,
     "Button8",
     "Button",
     {568, 320, 653, 355},
     "Violeta",
     "Comic Sans MS",
     19,
     false,
     true,
     8},
    {IdButton1 + 8,
     "Button9",
     "Button",
     {568, 360, 653, 395},
     "Gris",
     "Comic Sans MS",
     19,
     false,
     true,
     9},
    {IdButton1 + 9,
     "Button10",
     "Button",
     {568, 400, 653, 435},
     "Marrón",
     "Comic Sans MS",
     19,
     false,
     true,
     10},
    {IdButton1 + 10,
     "Button11",
     "Button",
     {248, 216, 417, 273},
     "Commencer !",
     "Comic Sans MS",
     21,
     false,
     true,
     11},
    {IdButton1 + 11,
     "Button12",
     "Button",
     {568, 440, 653, 475},
     "Verde",
     "Comic Sans MS",
     19,
     false,
     true,
     12},
};

std::string ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return Narrow(name);
}

SIZE TextExtent(HWND control) {
    const std::wstring text = Widen(TextOf(control));
    HDC dc = GetDC(control);
    HGDIOBJ original =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, original);
    ReleaseDC(control, dc);
    return extent;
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
    for (const ControlFact& fact : Controls) {
        SCOPED_TRACE(fact.name);
        ASSERT_EQ(child, form.Control(fact.id));
        EXPECT_EQ(ClassOf(child), fact.windowClass);
        EXPECT_EQ(TextOf(child), fact.text);
        EXPECT_EQ(IsWindowVisible(child) != FALSE, fact.visible);
        EXPECT_TRUE(IsWindowEnabled(child));
        const RECT bounds = BoundsInParent(child);
        EXPECT_EQ(bounds.left, fact.bounds.left);
        EXPECT_EQ(bounds.top, fact.bounds.top);
        if (fact.bounds.right != 0) {
            EXPECT_EQ(bounds.right, fact.bounds.right);
            EXPECT_EQ(bounds.bottom, fact.bounds.bottom);
        } else if (*fact.text != '\0') {
            const SIZE extent = TextExtent(child);
            EXPECT_EQ(bounds.right - bounds.left, extent.cx);
            EXPECT_EQ(bounds.bottom - bounds.top, extent.cy);
        }
        if (fact.face != nullptr) {
            auto* font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
            LOGFONTW logical{};
            ASSERT_NE(GetObjectW(font, sizeof(logical), &logical), 0);
            EXPECT_EQ(Narrow(logical.lfFaceName), fact.face);
            // The em height: negative, without the internal leading.
            EXPECT_EQ(logical.lfHeight, -fact.pixelHeight);
            EXPECT_EQ(logical.lfWeight, fact.bold ? FW_BOLD : FW_NORMAL);
        }
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        EXPECT_EQ((style & WS_TABSTOP) != 0, fact.tabStop.has_value());
        if (ClassOf(child) == "Button") {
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
    for (const ControlFact& fact : Controls) {
        if (!fact.tabStop) {
            continue;
        }
        SCOPED_TRACE(fact.name);
        EXPECT_EQ(stop, form.Control(fact.id));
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
    for (const auto& [id, color] :
         {std::pair{IdLabel1, RGB(0, 0, 0)}, std::pair{IdLabel2, RGB(0, 0, 0)},
          std::pair{IdLabel3, RGB(255, 0, 0)}}) {
        SetBkMode(dc, OPAQUE);
        SetTextColor(dc, RGB(1, 2, 3));
        const LRESULT brush =
            SendMessageW(form.Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(form.Control(id)));
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
        EXPECT_EQ(GetTextColor(dc), color);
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
