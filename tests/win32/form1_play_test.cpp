// Whole games played on the real window with clicks, with the message boxes read and dismissed.
#include "tests/win32/form_thread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pintaro::testing {
namespace {

// The box's icon: a static control that Wine and Windows number differently, holding an icon only
// when the box has one.
bool ShowsAnIcon(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        if ((style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) != FALSE &&
            SendMessageW(child, STM_GETICON, 0, 0) != 0) {
            return true;
        }
    }
    return false;
}

class Form1Play : public ::testing::Test {
  protected:
    [[nodiscard]] std::string Label(int id) const { return TextOf(form.Control(id)); }
    [[nodiscard]] bool Visible(int id) const { return IsWindowVisible(form.Control(id)) != FALSE; }

    void ExpectPlaying(bool timerRunning = true) {
        EXPECT_FALSE(Visible(IdButton1 + 10));
        EXPECT_TRUE(Visible(IdPanel1));
        EXPECT_TRUE(Visible(IdLabel2));
        EXPECT_TRUE(Visible(IdLabel3));
        EXPECT_EQ(form.Form().timerRunning, timerRunning);
    }
    void ExpectIdle() {
        EXPECT_TRUE(Visible(IdButton1 + 10));
        EXPECT_FALSE(Visible(IdPanel1));
        EXPECT_FALSE(Visible(IdLabel2));
        EXPECT_FALSE(Visible(IdLabel3));
        EXPECT_FALSE(form.Form().timerRunning);
    }
    // Reads the box that must be open, and dismisses it.
    std::string Dismiss() {
        HWND box = WaitForBox();
        if (box == nullptr) {
            return "no box";
        }
        std::string text = BoxText(box);
        PressOk(box);
        form.Settle();
        return text;
    }

    FormThread form;
};

TEST_F(Form1Play, WholeGame) {
    form.Click(form.Button(11));
    ExpectPlaying();
    EXPECT_EQ(Label(IdLabel2), "Score : 0 Pts");
    EXPECT_EQ(Label(IdLabel3), "100");

    // The verdict comes first; the score changes once it is dismissed.
    const ColorValue first = form.Form().squareColor;
    form.Click(form.RightButton());
    HWND verdict = WaitForBox();
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(BoxText(verdict), "Juste !");
    EXPECT_EQ(Label(IdLabel2), "Score : 0 Pts");
    EXPECT_EQ(form.Form().squareColor, first);
    PressOk(verdict);
    form.Settle();
    EXPECT_EQ(Label(IdLabel2), "Score : 100 Pts");
    const ColorValue second = form.Form().squareColor;
    EXPECT_NE(second, first);

    form.Click(form.WrongButton());
    EXPECT_EQ(Dismiss(), "Faux !");
    EXPECT_EQ(Label(IdLabel2), "Score : 50 Pts");
    EXPECT_EQ(form.Form().squareColor, second);

    form.Ticks(99);
    EXPECT_EQ(Label(IdLabel3), "1");
    EXPECT_EQ(OpenBox(), nullptr);
    form.Tick();
    // Under the final message the game is still on show, the seconds at 0, the timer off.
    HWND final = WaitForBox();
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(BoxText(final), "Fini !\nScore Final : 50 Pts");
    EXPECT_EQ(Label(IdLabel3), "0");
    ExpectPlaying(false);
    // Closed with its close box this time.
    PostMessageW(final, WM_CLOSE, 0, 0);
    form.Settle();
    EXPECT_EQ(OpenBox(), nullptr);
    ExpectIdle();

    // A new game starts from nothing, on a colour other than the last one.
    form.Click(form.Button(11));
    ExpectPlaying();
    EXPECT_EQ(Label(IdLabel2), "Score : 0 Pts");
    EXPECT_EQ(Label(IdLabel3), "100");
    EXPECT_NE(form.Form().squareColor, second);
}

TEST_F(Form1Play, TheBoxIsModalCentredTitledAndPlain) {
    form.Click(form.Button(1));
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), "Pintaro");
    EXPECT_FALSE(IsWindowEnabled(form.Window()));
    EXPECT_EQ(GetWindow(box, GW_OWNER), form.Window());
    RECT frame{};
    GetWindowRect(box, &frame);
    const RECT work = ScreenWorkArea();
    EXPECT_LE(std::abs(frame.left + frame.right - work.left - work.right), 1);
    EXPECT_LE(std::abs(frame.top + frame.bottom - work.top - work.bottom), 1);
    // One button, OK, and no icon.
    int buttons = 0;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (IsWindowVisible(child) != FALSE && std::wstring_view(name) == L"Button") {
            ++buttons;
            EXPECT_EQ(TextOf(child), "OK");
        }
    }
    EXPECT_EQ(buttons, 1);
    EXPECT_FALSE(ShowsAnIcon(box));
    // Enter and Escape dismiss it as well as a click.
    PressKey(GetDlgItem(box, IDOK), VK_ESCAPE);
    form.Settle();
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(form.Window()));
    form.Click(form.Button(1));
    box = WaitForBox();
    ASSERT_NE(box, nullptr);
    PressKey(GetDlgItem(box, IDOK), VK_RETURN);
    form.Settle();
    EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(Form1Play, TicksGoOnWhileAVerdictIsOpen) {
    form.Click(form.Button(11));
    form.Click(form.WrongButton());
    ASSERT_NE(WaitForBox(), nullptr);
    form.Ticks(3);
    EXPECT_EQ(Label(IdLabel3), "97");
    EXPECT_EQ(Dismiss(), "Faux !");
    EXPECT_EQ(Label(IdLabel2), "Score : -50 Pts");
}

TEST_F(Form1Play, GameEndingInsideAVerdictShowsTheScoreWithoutIt) {
    form.Click(form.Button(11));
    const ColorValue before = form.Form().squareColor;
    form.Click(form.RightButton());
    HWND verdict = WaitForBox();
    ASSERT_NE(verdict, nullptr);
    form.Ticks(100);
    HWND final = WaitForBox();
    ASSERT_NE(final, verdict);
    EXPECT_EQ(BoxText(final), "Fini !\nScore Final : 0 Pts");
    // The inner box answers the outer one, and hands the modality back to it when it closes.
    EXPECT_EQ(GetWindow(final, GW_OWNER), verdict);
    PressOk(final);
    form.Settle();
    EXPECT_EQ(OpenBox(), verdict);
    EXPECT_FALSE(IsWindowEnabled(form.Window()));
    ExpectIdle();
    // The verdict's answer still counts once it is dismissed, on the hidden label and square.
    PressOk(verdict);
    form.Settle();
    EXPECT_TRUE(IsWindowEnabled(form.Window()));
    ExpectIdle();
    EXPECT_EQ(Label(IdLabel2), "Score : 100 Pts");
    EXPECT_NE(form.Form().squareColor, before);
    EXPECT_EQ(form.Form().MessagesAsked(),
              (std::vector<std::string>{"Juste !", "Fini !\nScore Final : 0 Pts"}));
}

TEST_F(Form1Play, WindowTakesNoClicksWhileAMessageIsOpen) {
    // Mouse clicks through the system's input, which a disabled window does not receive.
    MouseClick(form.Button(1));
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(IsWindowEnabled(form.Window()));
    MouseClick(form.Button(2));
    form.Settle();
    EXPECT_EQ(OpenBox(), box);
    EXPECT_EQ(Dismiss(), "Juste !");
    EXPECT_EQ(form.Form().MessagesAsked(), std::vector<std::string>{"Juste !"});
    MouseClick(form.Button(2));
    EXPECT_EQ(Dismiss(), "Faux !");
}

TEST_F(Form1Play, IdleClicksAnswerTheHiddenColour) {
    // Before any game the colour is black: "Negro" is right, until a right answer picks another.
    form.Click(form.Button(2));
    EXPECT_EQ(Dismiss(), "Faux !");
    form.Click(form.Button(1));
    EXPECT_EQ(Dismiss(), "Juste !");
    EXPECT_FALSE(IsWindowVisible(form.Control(IdLabel2)));
    EXPECT_EQ(TextOf(form.Control(IdLabel2)), "Score : 50 Pts");
    form.Click(form.Button(1));
    EXPECT_EQ(Dismiss(), "Faux !");
    // The next start sets the score back to 0 and keeps the colour picked meanwhile out.
    const ColorValue hidden = form.Form().squareColor;
    form.Click(form.Button(11));
    EXPECT_EQ(TextOf(form.Control(IdLabel2)), "Score : 0 Pts");
    EXPECT_NE(form.Form().squareColor, hidden);
}

TEST(Form1Timer, RefusedTimerIsReportedAndNoTickFollows) {
    FormThread form(SW_SHOWNORMAL, [](TestForm& window) { window.refuseTimer = true; });
    form.Click(form.Button(11));
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), "Pas assez de timers disponibles.");
    EXPECT_EQ(TextOf(box), "Pintaro");
    EXPECT_TRUE(ShowsAnIcon(box));
    PressOk(box);
    form.Settle();
    // The start had already laid out the game; no tick counts.
    EXPECT_FALSE(IsWindowVisible(form.Button(11)));
    EXPECT_TRUE(IsWindowVisible(form.Control(IdPanel1)));
    EXPECT_FALSE(form.Form().timerRunning);
    form.Ticks(2);
    EXPECT_EQ(TextOf(form.Control(IdLabel3)), "100");
}

TEST(Form1Timer, TheSystemTimerCountsTheSecondsDown) {
    FormThread form(SW_SHOWNORMAL, [](TestForm& window) { window.systemTicks = true; });
    const auto start = std::chrono::steady_clock::now();
    form.Click(form.Button(11));
    ASSERT_TRUE(form.SettleUntil([&] { return TextOf(form.Control(IdLabel3)) == "98"; }));
    const auto twoTicks = std::chrono::steady_clock::now() - start;
    EXPECT_GE(twoTicks, 1900ms);
    EXPECT_LE(twoTicks, 3000ms);
}

} // namespace
} // namespace pintaro::testing
