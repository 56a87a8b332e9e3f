// The game played through a recording window: what the player does, what the window is told.
#include "game/rules.h"
#include "game/session.h"
#include "tests/fake_form.h"
#include "tests/keyboard_table.h"

#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <set>
#include <sstream>

namespace pintaro {
namespace {

using testing::FakeClock;
using testing::FakeForm;
using Effects = std::vector<std::string>;

// The default seed of every Player. The sixteen numbers in DrawsTheSameNumbersOnEveryPlatform were
// drawn from it, and the counts in NewColoursNeverRepeatAndReachEveryOtherColour are checked for
// it, so changing it means checking those again.
constexpr std::uint32_t Seed = 20261216;

// The strings built here and by the helpers below are compared with the fake window's recorded
// calls by plain equality, so their wording must match that record letter for letter.
std::string Arm(int milliseconds = TimerPeriodMilliseconds) {
    return "arm " + std::to_string(milliseconds);
}

// Builds an action for Player::Do, not an expected effect: "wait 300" is split there into the verb
// and a number of milliseconds.
std::string Wait(int milliseconds) {
    return "wait " + std::to_string(milliseconds);
}

std::string WaitSeconds(int seconds) {
    return Wait(seconds * TimerPeriodMilliseconds);
}

std::string Seconds(int left) {
    return "text Label3 " + Decimal(left);
}

std::string ScoreText(int score) {
    return "text Label2 " + ScoreCaption(score);
}

std::string Verdict(std::string_view text) {
    return "box " + std::string(text);
}

// The seconds label counting from `from` down to `to`, one tick at a time.
Effects Countdown(int from, int to) {
    Effects effects;
    // Both ends are included: Countdown(3, 1) gives the texts for 3, 2 and 1. If from is below to,
    // the list is empty.
    for (int left = from; left >= to; --left) {
        effects.push_back(Seconds(left));
    }
    return effects;
}

// A step's expected calls form one flat list in order, so a countdown and what follows it must be
// spliced together rather than nested.
Effects Join(std::initializer_list<Effects> parts) {
    Effects all;
    for (const Effects& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A start, the focus elsewhere than on the start button.
Effects Start() {
    // The order is part of the expectation: the score is reset first, and the timer is armed last,
    // once the whole layout is in place.
    return {ScoreText(0),  "hide Button11", Seconds(GameSeconds), "show Label2",
            "show Label3", "color",         "show Panel1",        Arm()};
}

// A start from the keyboard: the start button had the focus, which falls back to the window.
Effects KeyboardStart() {
    Effects effects = Start();
    // Position 1 falls between the score text and "hide Button11", so the focus must leave the
    // start button before that button is hidden.
    effects.insert(effects.begin() + 1, "focus Form1");
    return effects;
}

// Expected when the final box is dismissed, not when the time runs out: until then the square and
// the labels stay up under the box.
Effects EndOfGameLayout() {
    return {"hide Panel1", "hide Label2", "hide Label3", "show Button11"};
}

// The timer stops before the box opens, so no tick can follow under it. The score is the one at
// that moment; an answer whose verdict is still open is not in it.
Effects FinalBox(int score) {
    return {"stop timer", "box " + FinalMessage(score)};
}

// The player's or the platform's move, and exactly what the window is told in answer.
struct Step {
    std::string action;
    // An empty list is a real expectation: the action must tell the window nothing at all.
    Effects effects;
};

// The steps run in order on one Player, so each step's effects depend on the steps before it.
struct Scenario {
    std::string_view name;
    std::vector<Step> steps;
};

// Before any game the current colour is index 0 and the focus is on Button1, which is why a first
// Enter or a click there gives the right verdict. Once that verdict is dismissed a different
// colour is drawn, so the same button is then wrong.
const std::vector<Scenario>& Scenarios() {
    // How late the timer wakes in the scenario of a late timer.
    constexpr int Late = 300;
    // However many seconds fall due in one wait, the timer wakes once and is armed at most once,
    // after all the ticks. In the late scenario the first wait is one period plus 300 ms: one tick
    // is due, and the next wake is set for a period less 300 ms to get back on the beat. Waiting
    // 30 more periods leaves the clock still 300 ms past a beat, so 30 ticks follow, from
    // GameSeconds - 2 down to GameSeconds - 31, and the same shortened arm.
    static const std::vector<Scenario> scenarios = {
        {"a whole game counts down and ends",
         {{"click Button11", Start()},
          {WaitSeconds(1), {Seconds(GameSeconds - 1), Arm()}},
          {WaitSeconds(GameSeconds - 2), Join({Countdown(GameSeconds - 2, 1), {Arm()}})},
          {WaitSeconds(1), Join({{Seconds(0)}, FinalBox(0)})},
          {"dismiss", EndOfGameLayout()}}},
        {"a wrong answer costs points when its box is dismissed, and keeps the colour",
         {{"click Button11", Start()},
          {"click wrong", {Verdict(WrongVerdict)}},
          {"dismiss", {ScoreText(-WrongAnswerPoints)}}}},
        {"a right answer scores when its box is dismissed, and brings a new colour",
         {{"click Button11", Start()},
          {"click right", {Verdict(RightVerdict)}},
          {"dismiss", {ScoreText(RightAnswerPoints), "color"}}}},
        {"ticks go on under a box",
         {{"click Button11", Start()},
          {"click wrong", {Verdict(WrongVerdict)}},
          {WaitSeconds(3), Join({Countdown(GameSeconds - 1, GameSeconds - 3), {Arm()}})},
          {"dismiss", {ScoreText(-WrongAnswerPoints)}}}},
        {"the game ends under a verdict, which counts only when dismissed after the final box",
         {{"click Button11", Start()},
          {WaitSeconds(GameSeconds - 1), Join({Countdown(GameSeconds - 1, 1), {Arm()}})},
          {"click right", {Verdict(RightVerdict)}},
          {WaitSeconds(1), Join({{Seconds(0)}, FinalBox(0)})},
          {"click Button1", {}},
          {"key Space", {}},
          {"dismiss", EndOfGameLayout()},
          {"dismiss", {ScoreText(RightAnswerPoints), "color"}},
          {"click Button11", Start()}}},
        {"a start from the keyboard leaves the focus on the window until Tab",
         {{"focus Button11", {}},
          {"key Space", KeyboardStart()},
          {"key Space", {}},
          {"key Right", {}},
          {"key Tab", {"focus Button1"}},
          {"key Right", {"focus Button2"}},
          {"key Left", {"focus Button1"}},
          {"key Left", {"focus Panel1"}},
          {"key Space", {}},
          {"key Tab", {"focus Button1"}}}},
        {"Enter clicks; with Shift or Ctrl it does nothing",
         {{"key Shift+Enter", {}}, {"key Ctrl+Enter", {}}, {"key Enter", {Verdict(RightVerdict)}}}},
        {"a late timer counts every second due and wakes again on the game's beat",
         {{"click Button11", Start()},
          {Wait(TimerPeriodMilliseconds + Late),
           {Seconds(GameSeconds - 1), Arm(TimerPeriodMilliseconds - Late)}},
          {WaitSeconds(30), Join({Countdown(GameSeconds - 2, GameSeconds - 31),
                                  {Arm(TimerPeriodMilliseconds - Late)}})}}},
        {"a stall across the end finishes the game once",
         {{"click Button11", Start()},
          {WaitSeconds(GameSeconds + 50), Join({Countdown(GameSeconds - 1, 0), FinalBox(0)})},
          {WaitSeconds(5), {}},
          {"dismiss", EndOfGameLayout()}}},
        {"a refused timer lays the game out, says so and counts nothing",
         {{"refuse timers", {}},
          {"click Button11", Join({Start(), {"error box " + std::string(NoTimerMessage)}})},
          {WaitSeconds(5), {}},
          {"dismiss", {}},
          {"click wrong", {Verdict(WrongVerdict)}}}},
        {"before any game black is right, then the hidden colour is",
         {{"click Button1", {Verdict(RightVerdict)}},
          {"dismiss", {ScoreText(RightAnswerPoints), "color"}},
          {"click Button1", {Verdict(WrongVerdict)}},
          {"dismiss", {ScoreText(RightAnswerPoints - WrongAnswerPoints)}},
          {"click right", {Verdict(RightVerdict)}}}},
        {"the window takes no clicks or keys while a box is open",
         {{"click wrong", {Verdict(WrongVerdict)}},
          {"click Button11", {}},
          {"key Tab", {}},
          {"key Enter", {}},
          {"dismiss", {ScoreText(-WrongAnswerPoints)}},
          {"key Tab", {"focus Button2"}}}},
        {"a hidden square loses the focus to the window when the game ends",
         {{"click Button11", Start()},
          {"focus Panel1", {}},
          {WaitSeconds(GameSeconds), Join({Countdown(GameSeconds - 1, 0), FinalBox(0)})},
          {"dismiss", Join({{"focus Form1"}, EndOfGameLayout()})},
          {"key Tab", {"focus Button1"}}}},
    };
    return scenarios;
}

// A session, its recording window and its clock, moved as a scenario's actions say.
class Player {
  public:
    // The first steps of a scenario may move no focus, so the fake window must start from the
    // session's own focus for ExpectStateMatchesEffects to agree.
    explicit Player(std::uint32_t seed = Seed) : session_(form_, clock_, seed) {
        // As a front end does when it first shows the window.
        form_.focused = session_.Focused();
    }

    // Carries out one action and checks no effects: the calls it causes stay in the fake window
    // until a test takes them.
    void Do(const std::string& action) {
        std::istringstream words(action);
        std::string verb;
        std::string what;
        words >> verb;
        // The argument is the rest of the line after the blanks, so "key Shift+Enter" gives "key"
        // and "Shift+Enter". For "dismiss" it stays empty.
        std::getline(words >> std::ws, what);
        if (verb == "click") {
            session_.Click(Target(what));
        } else if (verb == "focus") {
            session_.FocusMoved(IndexOfControl(what));
            // Here the platform moved the focus, so the session sends no focus call back and the
            // fake window has to be updated by hand.
            form_.focused = IndexOfControl(what);
        } else if (verb == "key") {
            const KeyChord chord = ChordNamed(what);
            session_.Press(chord.cap, chord.held);
        } else if (verb == "wait") {
            Wait(std::chrono::milliseconds(Number(what)));
        } else if (verb == "dismiss") {
            // Popping an empty list of boxes would be undefined. The assertion leaves only this
            // function, so the calling test goes on with its next step.
            ASSERT_FALSE(form_.boxes.empty()) << "no box to dismiss";
            // The newest box goes first, as with nested modal boxes: a final box opened over a
            // verdict is dismissed before it. It leaves the fake window before the session hears
            // of it, so the two lists agree again afterwards.
            form_.boxes.pop_back();
            session_.BoxDismissed();
        } else if (verb == "refuse") {
            // No action turns this off again, so it holds for the rest of the Player's life.
            form_.refuseTimers = true;
        } else {
            FAIL() << "no such action: " << action;
        }
    }

    // The session's account of the window agrees with what it told the window.
    void ExpectStateMatchesEffects() const {
        // The session's state and the window's record are kept apart, so a change made in the
        // session without telling the window, or told but not kept, shows up as a difference here.
        for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
            EXPECT_EQ(session_.Shown(i), form_.shown.at(i)) << Form1Controls.at(i).name;
            EXPECT_EQ(session_.Text(i), form_.texts.at(i)) << Form1Controls.at(i).name;
        }
        EXPECT_EQ(FakeForm::Name(session_.Focused()), FakeForm::Name(form_.focused));
        // Fatal on purpose: the loop below indexes both lists by the same position, which needs
        // equal lengths.
        ASSERT_EQ(session_.Boxes().size(), form_.boxes.size());
        for (std::size_t i = 0; i < form_.boxes.size(); ++i) {
            EXPECT_EQ(session_.Boxes().at(i).text, form_.boxes.at(i).text);
        }
        EXPECT_EQ(session_.SquareColor(), form_.squareColor);
        // The colour must also be the table's entry for the current index, so that "click right"
        // and the painted square mean the same colour.
        EXPECT_EQ(session_.SquareColor(),
                  ColorValues.at(static_cast<std::size_t>(session_.CurrentColor())));
        // In the fake window an armed timer is a wake time that is set; a refused, stopped or
        // finished timer must leave none.
        EXPECT_EQ(session_.TimerRunning(), form_.wakeAt.has_value());
    }

    FakeForm& Form() { return form_; }
    Session& Game() { return session_; }

  private:
    std::size_t Target(const std::string& what) const {
        const int current = session_.CurrentColor();
        // The wrong answer is the next colour in the table, wrapping at the end: with eleven
        // colours, 10 gives (10 + 1) % 11 = 0. It is worked out at the moment of the click, so
        // scenarios need not know which colour was drawn.
        const int color = what == "right" ? current : (current + 1) % ColorCount;
        if (what == "right" || what == "wrong") {
            return IndexOfColorButton(color);
        }
        return IndexOfControl(what);
    }

    static KeyChord ChordNamed(std::string_view name) {
        for (const KeyChord& chord : KeyChords) {
            if (NameOf(chord) == name) {
                return chord;
            }
        }
        // FAIL cannot be used in a function that returns a value, so the failure is recorded and
        // an empty chord is returned; the caller still presses it.
        ADD_FAILURE() << "no such key: " << name;
        return {};
    }

    // Text that does not start with a number leaves the value at 0, which makes the wait a wait of
    // no time.
    static int Number(std::string_view text) {
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }

    // Time passes; the armed timer, if it fell due, wakes the session once, however late.
    void Wait(std::chrono::milliseconds time) {
        clock_.now += time;
        // A timer due exactly now counts as due, so waiting one full period after an arm gives a
        // tick.
        if (form_.wakeAt && *form_.wakeAt <= clock_.now) {
            // Cleared before the session is woken, because TimerWoke may arm the timer again;
            // clearing it afterwards would erase the new wake time.
            form_.wakeAt.reset();
            session_.TimerWoke();
        }
    }

    // The order of these members matters: the window is built on the clock and the session on
    // both, and destruction runs the other way, so the session never outlives what it refers to.
    FakeClock clock_;
    FakeForm form_{clock_};
    Session session_;
};

TEST(Session, PlaysEveryScenarioExactly) {
    for (const Scenario& scenario : Scenarios()) {
        SCOPED_TRACE(std::string(scenario.name));
        // A new Player for each scenario, so no score, focus or drawn colour carries over from the
        // one before.
        Player player;
        for (const Step& step : scenario.steps) {
            SCOPED_TRACE(step.action);
            player.Do(step.action);
            // Compares the calls of this step alone, in order and in number, so an extra or
            // repeated call fails as surely as a missing one.
            EXPECT_EQ(player.Form().TakeCalls(), step.effects);
            player.ExpectStateMatchesEffects();
        }
    }
}

// What a press did to a session: where it left the focus, and whether it clicked (a colour
// button's click opens its verdict, the start button's starts a game).
struct PressOutcome {
    std::string focusAfter;
    bool clicked;
};

PressOutcome Press(Session& session, const KeyChord& chord) {
    // Taken before the press, since a click is recognised only by what changed: one more open box
    // for a colour button, another phase for the start button.
    const std::size_t boxes = session.Boxes().size();
    const Phase phase = session.CurrentPhase();
    session.Press(chord.cap, chord.held);
    return {std::string(NameOfFocus(session.Focused())),
            session.Boxes().size() > boxes || session.CurrentPhase() != phase};
}

// Every row of the keyboard's behaviour, played on a session by pressing the key as a player does.
TEST(Session, PlaysEveryKeyboardRow) {
    for (const KeyRow& row : KeyboardRows) {
        SCOPED_TRACE(std::string(NameOf(row.phase)) + ", " + std::string(NameOfFocus(row.focused)) +
                     ", " + std::string(NameOf(row.key)));
        Player player;
        if (row.phase == Phase::Playing) {
            player.Do("click Button11");
        }
        // The focus is placed after the start, so that the start's change of layout cannot move it
        // away from where the row wants it.
        player.Do("focus " + std::string(NameOfFocus(row.focused)));
        const PressOutcome outcome = Press(player.Game(), ChordOf(row.key));
        EXPECT_EQ(outcome.focusAfter, NameOfFocus(row.outcome.focusAfter));
        EXPECT_EQ(outcome.clicked, row.outcome.effect == KeyEffect::Click);
    }
}

// Each press, with each mix of modifiers, on the first button before any game: the session acts
// on the table's key for it, and on nothing when a system modifier is held with it.
TEST(Session, TakesEachPressAsTheTablesKey) {
    for (const KeyChord& chord : KeyChords) {
        for (const bool system : {false, true}) {
            // Works on a copy, since the table's chords are constant and only the system modifier
            // varies here.
            KeyChord pressed = chord;
            pressed.held.system = system;
            SCOPED_TRACE(NameOf(pressed));
            Player player;
            const std::size_t start = player.Game().Focused();
            const std::optional<Key> key = TableKey(pressed.cap, pressed.held);
            const KeyOutcome expected =
                key ? PressKey(Phase::Idle, start, *key) : KeyOutcome{start, KeyEffect::None};
            EXPECT_FALSE(system && key) << "a system modifier leaves the press to the platform";
            const PressOutcome outcome = Press(player.Game(), pressed);
            EXPECT_EQ(outcome.focusAfter, NameOfFocus(expected.focusAfter));
            EXPECT_EQ(outcome.clicked, expected.effect == KeyEffect::Click);
        }
    }
}

TEST(Session, StartsWithTheFocusOnTheFirstColourButton) {
    Player player;
    EXPECT_EQ(Form1Controls.at(player.Game().Focused()).name, "Button1");
    EXPECT_EQ(player.Game().CurrentPhase(), Phase::Idle);
}

TEST(Session, EachPhaseShowsWhatTheDescriptionSays) {
    Player player;
    const auto expectLayoutOf = [&](Phase phase) {
        for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
            EXPECT_EQ(player.Game().Shown(i), Form1Controls.at(i).ShownIn(phase))
                << Form1Controls.at(i).name << " in " << NameOf(phase);
        }
    };
    expectLayoutOf(Phase::Idle);
    player.Do("click Button11");
    EXPECT_EQ(player.Game().CurrentPhase(), Phase::Playing);
    expectLayoutOf(Phase::Playing);
    // Running out the time only opens the final box; the idle layout comes with the dismissal that
    // follows.
    player.Do(WaitSeconds(GameSeconds));
    player.Do("dismiss");
    EXPECT_EQ(player.Game().CurrentPhase(), Phase::Idle);
    expectLayoutOf(Phase::Idle);
}

TEST(Session, FinalBoxCountsEveryAnswerDismissedBeforeIt) {
    Player player;
    player.Do("click Button11");
    for (const std::string answer : {"right", "wrong", "wrong", "right", "right"}) {
        player.Do("click " + answer);
        player.Do("dismiss");
    }
    const int score = 3 * RightAnswerPoints - 2 * WrongAnswerPoints;
    EXPECT_EQ(player.Game().Text(IndexOf(Control::Label2)), ScoreCaption(score));
    // Drops the calls made by the five answers, so that the list read next holds only those of the
    // final wait.
    player.Form().TakeCalls();
    player.Do(WaitSeconds(GameSeconds));
    EXPECT_EQ(player.Form().TakeCalls().back(), "box " + FinalMessage(score));
}

TEST(Session, NewColoursNeverRepeatAndReachEveryOtherColour) {
    // No game is started: answers count in the idle phase too, and without a countdown nothing can
    // interrupt the 5000 rounds.
    Player player;
    std::array<int, ColorCount> shown{};
    for (int i = 0; i < 5000; ++i) {
        const int previous = player.Game().CurrentColor();
        player.Do("click right");
        player.Do("dismiss");
        ASSERT_NE(player.Game().CurrentColor(), previous) << "after answer " << i;
        ++shown.at(static_cast<std::size_t>(player.Game().CurrentColor()));
    }
    for (std::size_t color = 0; color < shown.size(); ++color) {
        // About 5000 / 11 each, from a fixed seed: far from none and far from all.
        EXPECT_GT(shown.at(color), 300) << ColorNames.at(color);
        EXPECT_LT(shown.at(color), 600) << ColorNames.at(color);
    }
}

// Holds because the current colour before the first game is index 0, black, and a newly drawn
// colour always differs from the current one.
TEST(Session, FirstColourOfARunIsNeverBlack) {
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        Player player(seed);
        player.Do("click Button11");
        EXPECT_NE(player.Game().CurrentColor(), 0) << "seed " << seed;
    }
}

// The colours a run shows, from its seed alone.
std::vector<int> ColoursOfARun(std::uint32_t seed) {
    Player player(seed);
    player.Do("click Button11");
    // The list holds 21 colours: the one the start draws, then one for each of the twenty right
    // answers.
    std::vector<int> colours{player.Game().CurrentColor()};
    for (int i = 0; i < 20; ++i) {
        player.Do("click right");
        player.Do("dismiss");
        colours.push_back(player.Game().CurrentColor());
    }
    return colours;
}

TEST(Session, TheSameSeedShowsTheSameColours) {
    EXPECT_EQ(ColoursOfARun(Seed), ColoursOfARun(Seed));
    // Needs the two seeds to differ somewhere within the 21 colours, which a new value of Seed
    // would have to satisfy as well.
    EXPECT_NE(ColoursOfARun(Seed), ColoursOfARun(Seed + 1));
}

TEST(ColorDraw, DrawsTheSameNumbersOnEveryPlatform) {
    // Written down from one run; every platform's build of the draw must give them. The bound is
    // the colour table's length as designed, fixed here so that the table can grow.
    constexpr int Bound = 11;
    ColorDraw draw(Seed);
    std::vector<int> drawn;
    drawn.reserve(16);
    for (int i = 0; i < 16; ++i) {
        drawn.push_back(draw.Next(Bound));
    }
    // The extra parentheses keep the macro from splitting the list at its commas, which braces
    // alone do not prevent.
    EXPECT_EQ(drawn, (std::vector<int>{10, 8, 3, 0, 10, 4, 1, 3, 5, 10, 10, 3, 4, 9, 6, 5}));
}

TEST(ColorDraw, StaysWithinItsBound) {
    // One draw serves all the bounds in turn, so changing the bound between calls is tested as
    // well.
    ColorDraw draw(Seed);
    for (const int bound : {1, 2, 3, 11, 1000, 1 << 30}) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            const int value = draw.Next(bound);
            ASSERT_GE(value, 0) << "bound " << bound;
            ASSERT_LT(value, bound) << "bound " << bound;
            seen.insert(value);
        }
        // Bound 1 allows only 0, so exactly one value may be seen; for every larger bound 200
        // draws must give at least two different values, which a draw stuck on one number would
        // fail.
        EXPECT_EQ(seen.size() > 1, bound > 1) << "bound " << bound;
    }
}

} // namespace
} // namespace pintaro
