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
    [[nodiscard]] std::string Label(std::string_view name) const {
        return TextOf(form.Control(name));
    }
    [[nodiscard]] bool Visible(std::string_view name) const {
        return IsWindowVisible(form.Control(name)) != FALSE;
    }

    void ExpectPlaying(bool timerRunning = true) {
        EXPECT_FALSE(Visible("Button11"));
        EXPECT_TRUE(Visible("Panel1"));
        EXPECT_TRUE(Visible("Label2"));
        EXPECT_TRUE(Visible("Label3"));
        EXPECT_EQ(form.Form().timerRunning, timerRunning);
    }
    void ExpectIdle() {
        EXPECT_TRUE(Visible("Button11"));
        EXPECT_FALSE(Visible("Panel1"));
        EXPECT_FALSE(Visible("Label2"));
        EXPECT_FALSE(Visible("Label3"));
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
    EXPECT_EQ(Label("Label2"), "Score : 0 Pts");
    EXPECT_EQ(Label("Label3"), "100");

    // The verdict comes first; the score changes once it is dismissed.
    const ColorValue first = form.Form().squareColor;
    form.Click(form.RightButton());
    HWND verdict = WaitForBox();
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(BoxText(verdict), "Juste !");
    EXPECT_EQ(Label("Label2"), "Score : 0 Pts");
    EXPECT_EQ(form.Form().squareColor, first);
    PressOk(verdict);
    form.Settle();
    EXPECT_EQ(Label("Label2"), "Score : 100 Pts");
    const ColorValue second = form.Form().squareColor;
    EXPECT_NE(second, first);

    form.Click(form.WrongButton());
    EXPECT_EQ(Dismiss(), "Faux !");
    EXPECT_EQ(Label("Label2"), "Score : 50 Pts");
    EXPECT_EQ(form.Form().squareColor, second);

    form.Ticks(99);
    EXPECT_EQ(Label("Label3"), "1");
    EXPECT_EQ(OpenBox(), nullptr);
    form.Tick();
    // Under the final message the game is still on show, the seconds at 0, the timer off.
    HWND final = WaitForBox();
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(BoxText(final), "Fini !\nScore Final : 50 Pts");
    EXPECT_EQ(Label("Label3"), "0");
    ExpectPlaying(false);
    // Closed with its close box this time.
    PostMessageW(final, WM_CLOSE, 0, 0);
    form.Settle();
    EXPECT_EQ(OpenBox(), nullptr);
    ExpectIdle();

    // A new game starts from nothing, on a colour other than the last one.
    form.Click(form.Button(11));
    ExpectPlaying();
    EXPECT_EQ(Label("Label2"), "Score : 0 Pts");
    EXPECT_EQ(Label("Label3"), "100");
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
    EXPECT_EQ(Label("Label3"), "97");
    EXPECT_EQ(Dismiss(), "Faux !");
    EXPECT_EQ(Label("Label2"), "Score : -50 Pts");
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
    EXPECT_EQ(Label("Label2"), "Score : 100 Pts");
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
    MouseClick(form.WrongButton());
    EXPECT_EQ(Dismiss(), "Faux !");
}

TEST_F(Form1Play, IdleClicksAnswerTheHiddenColour) {
    // Before any game the colour is black: "Negro" is right, until a right answer picks another.
    form.Click(form.Button(2));
    EXPECT_EQ(Dismiss(), "Faux !");
    form.Click(form.Button(1));
    EXPECT_EQ(Dismiss(), "Juste !");
    EXPECT_FALSE(IsWindowVisible(form.Control("Label2")));
    EXPECT_EQ(TextOf(form.Control("Label2")), "Score : 50 Pts");
    form.Click(form.Button(1));
    EXPECT_EQ(Dismiss(), "Faux !");
    // The next start sets the score back to 0 and keeps the colour picked meanwhile out.
    const ColorValue hidden = form.Form().squareColor;
    form.Click(form.Button(11));
    EXPECT_EQ(TextOf(form.Control("Label2")), "Score : 0 Pts");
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
    EXPECT_TRUE(IsWindowVisible(form.Control("Panel1")));
    EXPECT_FALSE(form.Form().timerRunning);
    form.Ticks(2);
    EXPECT_EQ(TextOf(form.Control("Label3")), "100");
}

// The system's own timer, armed once for the clock's next tick: its shot brings every tick due by
// then, and the next shot is armed for what is left until the one after.
TEST(Form1Timer, TheSystemTimersShotBringsTheTicksDueByTheClock) {
    FormThread form(SW_SHOWNORMAL, [](TestForm& window) { window.systemTicks = true; });
    form.Click(form.Button(11));
    EXPECT_EQ(form.Form().armedMilliseconds, 1000U);
    form.Clock().Advance(2500ms);
    ASSERT_TRUE(form.SettleUntil([&] { return form.Form().armedMilliseconds == 500U; }));
    EXPECT_EQ(TextOf(form.Control("Label3")), "98");
}

class Form1Countdown : public ::testing::Test {
  protected:
    [[nodiscard]] std::string Seconds() const { return TextOf(form.Control("Label3")); }

    FormThread form;
};

// The program frozen for half a minute in mid-game: once it runs again, the seconds shown are
// those really left, each second counted on the way.
TEST_F(Form1Countdown, AStallInMidGameShowsTheRealSecondsLeft) {
    form.Click(form.Button(11));
    form.Ticks(10);
    ASSERT_EQ(Seconds(), "90");
    form.Clock().Advance(30500ms);
    form.Shot();
    EXPECT_EQ(Seconds(), "60");
    EXPECT_TRUE(form.Form().timerRunning);
    // The next shot is armed for the half second left until the next tick.
    EXPECT_EQ(form.Form().armedMilliseconds, 500U);
    form.Clock().Advance(500ms);
    form.Shot();
    EXPECT_EQ(Seconds(), "59");
    EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(Form1Countdown, AStallAcrossTheEndShowsTheFinalBoxOnce) {
    form.Click(form.Button(11));
    form.Ticks(95);
    form.Clock().Advance(30s);
    form.Shot();
    HWND final = WaitForBox();
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(BoxText(final), "Fini !\nScore Final : 0 Pts");
    EXPECT_EQ(Seconds(), "0");
    // Shots under the final box and after it bring nothing more.
    form.Shot();
    PressOk(final);
    form.Settle();
    form.Clock().Advance(5s);
    form.Shot();
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_EQ(form.Form().MessagesAsked(), std::vector<std::string>{"Fini !\nScore Final : 0 Pts"});
    EXPECT_FALSE(form.Form().timerRunning);
    EXPECT_TRUE(IsWindowVisible(form.Button(11)));
}

// Every shot comes 37 ms after the moment it was armed for: the next is armed that much sooner,
// and the game still ends 100 s after its start, each second shown on time.
TEST_F(Form1Countdown, LateShotsDoNotDriftOverAWholeGame) {
    constexpr std::chrono::milliseconds Late{37};
    form.Click(form.Button(11));
    const std::chrono::milliseconds start = form.Clock().Now();
    int shots = 0;
    while (OpenBox() == nullptr && shots < 200) {
        form.Clock().Advance(std::chrono::milliseconds(form.Form().armedMilliseconds.load()) +
                             Late);
        form.Shot();
        ++shots;
        const auto elapsed = std::chrono::floor<std::chrono::seconds>(form.Clock().Now() - start);
        ASSERT_EQ(Seconds(), std::to_string(100 - elapsed.count()))
            << "after " << shots << " shots";
    }
    EXPECT_EQ(shots, 100);
    const std::chrono::milliseconds gameLength = form.Clock().Now() - start;
    EXPECT_GE(gameLength, 100s);
    EXPECT_LE(gameLength, 100s + Late);
    EXPECT_EQ(BoxText(OpenBox()), "Fini !\nScore Final : 0 Pts");
}

} // namespace
} // namespace pintaro::testing
