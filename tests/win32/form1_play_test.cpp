// Whole games played on the real window with clicks, with the message boxes read and dismissed.
#include "tests/win32/form_thread.h"

#include "game/rules.h"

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
        EXPECT_EQ(form.Read(&Session::TimerRunning), timerRunning);
    }
    void ExpectIdle() {
        EXPECT_TRUE(Visible("Button11"));
        EXPECT_FALSE(Visible("Panel1"));
        EXPECT_FALSE(Visible("Label2"));
        EXPECT_FALSE(Visible("Label3"));
        EXPECT_FALSE(form.Read(&Session::TimerRunning));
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
    EXPECT_EQ(Label("Label2"), ScoreCaption(0));
    EXPECT_EQ(Label("Label3"), Decimal(GameSeconds));

    // The verdict comes first; the score changes once it is dismissed.
    const ColorValue first = form.SquareColor();
    form.Click(form.RightButton());
    HWND verdict = WaitForBox();
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(BoxText(verdict), RightVerdict);
    EXPECT_EQ(Label("Label2"), ScoreCaption(0));
    EXPECT_EQ(form.SquareColor(), first);
    PressOk(verdict);
    form.Settle();
    EXPECT_EQ(Label("Label2"), ScoreCaption(RightAnswerPoints));
    const ColorValue second = form.SquareColor();
    EXPECT_NE(second, first);

    form.Click(form.WrongButton());
    EXPECT_EQ(Dismiss(), WrongVerdict);
    EXPECT_EQ(Label("Label2"), ScoreCaption(RightAnswerPoints - WrongAnswerPoints));
    EXPECT_EQ(form.SquareColor(), second);

    form.Ticks(GameSeconds - 1);
    EXPECT_EQ(Label("Label3"), Decimal(1));
    EXPECT_EQ(OpenBox(), nullptr);
    form.Tick();
    // Under the final message the game is still on show, the seconds at 0, the timer off.
    HWND final = WaitForBox();
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(BoxText(final), FinalMessage(RightAnswerPoints - WrongAnswerPoints));
    EXPECT_EQ(Label("Label3"), Decimal(0));
    ExpectPlaying(false);
    // Closed with its close box this time.
    PostMessageW(final, WM_CLOSE, 0, 0);
    form.Settle();
    EXPECT_EQ(OpenBox(), nullptr);
    ExpectIdle();

    // A new game starts from nothing, on a colour other than the last one.
    form.Click(form.Button(11));
    ExpectPlaying();
    EXPECT_EQ(Label("Label2"), ScoreCaption(0));
    EXPECT_EQ(Label("Label3"), Decimal(GameSeconds));
    EXPECT_NE(form.SquareColor(), second);
}

TEST_F(Form1Play, TheBoxIsModalCentredTitledAndPlain) {
    form.Click(form.Button(1));
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), ApplicationTitle);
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
    EXPECT_EQ(Label("Label3"), Decimal(GameSeconds - 3));
    EXPECT_EQ(Dismiss(), WrongVerdict);
    EXPECT_EQ(Label("Label2"), ScoreCaption(-WrongAnswerPoints));
}

TEST_F(Form1Play, GameEndingInsideAVerdictShowsTheScoreWithoutIt) {
    form.Click(form.Button(11));
    const ColorValue before = form.SquareColor();
    form.Click(form.RightButton());
    HWND verdict = WaitForBox();
    ASSERT_NE(verdict, nullptr);
    form.Ticks(GameSeconds);
    HWND final = WaitForBox();
    ASSERT_NE(final, verdict);
    EXPECT_EQ(BoxText(final), FinalMessage(0));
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
    EXPECT_EQ(Label("Label2"), ScoreCaption(RightAnswerPoints));
    EXPECT_NE(form.SquareColor(), before);
    EXPECT_EQ(form.Form().MessagesAsked(),
              (std::vector<std::string>{std::string(RightVerdict), FinalMessage(0)}));
}

// The player dismisses the verdict in the moment the last second runs out, before the final box
// is on screen: the final box still shows, the verdict does not come back, and each box does what
// it does once the final one is read, as when the final box opened over the verdict.
TEST_F(Form1Play, AVerdictDismissedAsTheGameEndsLeavesTheFinalBoxToShow) {
    form.Click(form.Button(11));
    form.Click(form.RightButton());
    HWND verdict = WaitForBox();
    ASSERT_NE(verdict, nullptr);
    form.Ticks(GameSeconds - 1);
    form.Clock().Advance(1s);
    // Queued together, the dismissal comes before the box that the last tick opens.
    form.OnWindowThread([&] {
        PostMessageW(form.Window(), WM_TIMER, Timer1Id, 0);
        PressOk(verdict);
    });
    form.Settle();
    HWND final = WaitForBox();
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(BoxText(final), FinalMessage(0));
    EXPECT_FALSE(IsWindow(verdict));
    PressOk(final);
    form.Settle();
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(form.Window()));
    ExpectIdle();
    EXPECT_EQ(Label("Label2"), ScoreCaption(RightAnswerPoints));
    EXPECT_EQ(form.Form().MessagesAsked(),
              (std::vector<std::string>{std::string(RightVerdict), FinalMessage(0)}));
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
    EXPECT_EQ(Dismiss(), RightVerdict);
    EXPECT_EQ(form.Form().MessagesAsked(), std::vector<std::string>{std::string(RightVerdict)});
    MouseClick(form.WrongButton());
    EXPECT_EQ(Dismiss(), WrongVerdict);
}

TEST_F(Form1Play, IdleClicksAnswerTheHiddenColour) {
    // Before any game the colour is black: "Negro" is right, until a right answer picks another.
    form.Click(form.Button(2));
    EXPECT_EQ(Dismiss(), WrongVerdict);
    form.Click(form.Button(1));
    EXPECT_EQ(Dismiss(), RightVerdict);
    EXPECT_FALSE(IsWindowVisible(form.Control("Label2")));
    EXPECT_EQ(TextOf(form.Control("Label2")), ScoreCaption(RightAnswerPoints - WrongAnswerPoints));
    form.Click(form.Button(1));
    EXPECT_EQ(Dismiss(), WrongVerdict);
    // The next start sets the score back to 0 and keeps the colour picked meanwhile out.
    const ColorValue hidden = form.SquareColor();
    form.Click(form.Button(11));
    EXPECT_EQ(TextOf(form.Control("Label2")), ScoreCaption(0));
    EXPECT_NE(form.SquareColor(), hidden);
}

TEST(Form1Timer, RefusedTimerIsReportedAndNoTickFollows) {
    FormThread form(SW_SHOWNORMAL, [](TestForm& window) { window.refuseTimer = true; });
    form.Click(form.Button(11));
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), NoTimerMessage);
    EXPECT_EQ(TextOf(box), ApplicationTitle);
    EXPECT_TRUE(ShowsAnIcon(box));
    PressOk(box);
    form.Settle();
    // The start had already laid out the game; no tick counts.
    EXPECT_FALSE(IsWindowVisible(form.Button(11)));
    EXPECT_TRUE(IsWindowVisible(form.Control("Panel1")));
    EXPECT_FALSE(form.Read(&Session::TimerRunning));
    form.Ticks(2);
    EXPECT_EQ(TextOf(form.Control("Label3")), Decimal(GameSeconds));
}

// The system's own timer, armed once for the clock's next tick: its shot brings every tick due by
// then, and the next shot is armed for what is left until the one after.
TEST(Form1Timer, TheSystemTimersShotBringsTheTicksDueByTheClock) {
    FormThread form(SW_SHOWNORMAL, [](TestForm& window) { window.systemTicks = true; });
    form.Click(form.Button(11));
    EXPECT_EQ(form.Form().armedMilliseconds, static_cast<UINT>(TimerPeriodMilliseconds));
    form.Clock().Advance(2500ms);
    ASSERT_TRUE(form.SettleUntil([&] { return form.Form().armedMilliseconds == 500U; }));
    EXPECT_EQ(TextOf(form.Control("Label3")), Decimal(GameSeconds - 2));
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
    ASSERT_EQ(Seconds(), Decimal(GameSeconds - 10));
    form.Clock().Advance(30500ms);
    form.Shot();
    EXPECT_EQ(Seconds(), Decimal(GameSeconds - 40));
    EXPECT_TRUE(form.Read(&Session::TimerRunning));
    // The next shot is armed for the half second left until the next tick.
    EXPECT_EQ(form.Form().armedMilliseconds, 500U);
    form.Clock().Advance(500ms);
    form.Shot();
    EXPECT_EQ(Seconds(), Decimal(GameSeconds - 41));
    EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(Form1Countdown, AStallAcrossTheEndShowsTheFinalBoxOnce) {
    form.Click(form.Button(11));
    form.Ticks(GameSeconds - 5);
    form.Clock().Advance(30s);
    form.Shot();
    HWND final = WaitForBox();
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(BoxText(final), FinalMessage(0));
    EXPECT_EQ(Seconds(), Decimal(0));
    // Shots under the final box and after it bring nothing more.
    form.Shot();
    PressOk(final);
    form.Settle();
    form.Clock().Advance(5s);
    form.Shot();
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_EQ(form.Form().MessagesAsked(), std::vector<std::string>{FinalMessage(0)});
    EXPECT_FALSE(form.Read(&Session::TimerRunning));
    EXPECT_TRUE(IsWindowVisible(form.Button(11)));
}

// Every shot comes 37 ms after the moment it was armed for: the next is armed that much sooner,
// and the game still ends GameSeconds after its start, each second shown on time.
TEST_F(Form1Countdown, LateShotsDoNotDriftOverAWholeGame) {
    constexpr std::chrono::milliseconds Late{37};
    form.Click(form.Button(11));
    const std::chrono::milliseconds start = form.Clock().Now();
    int shots = 0;
    while (OpenBox() == nullptr && shots < 2 * GameSeconds) {
        form.Clock().Advance(std::chrono::milliseconds(form.Form().armedMilliseconds.load()) +
                             Late);
        form.Shot();
        ++shots;
        const auto elapsed = std::chrono::floor<std::chrono::seconds>(form.Clock().Now() - start);
        ASSERT_EQ(Seconds(), Decimal(GameSeconds - static_cast<int>(elapsed.count())))
            << "after " << shots << " shots";
    }
    EXPECT_EQ(shots, GameSeconds);
    const std::chrono::milliseconds gameLength = form.Clock().Now() - start;
    EXPECT_GE(gameLength, std::chrono::seconds(GameSeconds));
    EXPECT_LE(gameLength, std::chrono::seconds(GameSeconds) + Late);
    EXPECT_EQ(BoxText(OpenBox()), FinalMessage(0));
}

} // namespace
} // namespace pintaro::testing
