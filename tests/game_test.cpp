// The rules driven through a recording window: order of effects, scores, colours and the clock.
#include "game/game.h"
#include "tests/fake_window.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace pintaro {
namespace {

using testing::FakeWindow;
using Calls = std::vector<std::string>;

// Builds the entry the fake window should record for a colour change, with the colour value in
// decimal. at() throws on an index outside the table, so a mistyped expectation fails the test
// instead of reading past the end.
std::string ColorCall(int index) {
    return "color " + std::to_string(ColorValues.at(static_cast<std::size_t>(index)));
}

// A window and a game started on the colour at `firstColor`, with the start's calls taken.
struct Playing : ::testing::Test {
    // firstColor must differ from the colour on show, which is 0 for a new game: a repeat is
    // rejected and would call for a second draw that is not queued here.
    void Start(int firstColor) {
        window.draws.push_back(firstColor);
        game.Button11Click();
        window.TakeCalls();
    }
    // Calls the timer handler directly, so no real time passes and a hundred seconds run at once.
    void Tick(int times) {
        for (int i = 0; i < times; ++i) {
            game.Timer1Timer();
        }
    }

    // Stays ahead of the game: members are built in order, and the game is constructed from the
    // window.
    FakeWindow window;
    Game game{window};
};

TEST_F(Playing, StartLaysOutTheGameInOrder) {
    EXPECT_EQ(game.CurrentColor(), 0);
    window.draws = {0, 3}; // black is on record already, so the draw goes on to pink
    game.Button11Click();
    EXPECT_EQ(window.TakeCalls(),
              (Calls{"caption Label2 Score : 0 Pts", "hide Button11", "caption Label3 100",
                     "show Label2", "show Label3", ColorCall(3), "show Panel1", "timer on"}));
    // Two draws over 11 colours: the 0 was rejected as a repeat, then the 3 was accepted.
    EXPECT_EQ(window.boundsSeen, (std::vector<int>{11, 11}));
    EXPECT_EQ(game.Score(), 0);
    EXPECT_EQ(game.TimeLeft(), 100);
    EXPECT_EQ(game.CurrentColor(), 3);
}

TEST_F(Playing, StartKeepsTheColourFromBeforeAndResetsTheScore) {
    Start(3);
    game.Button1Click("Azul");
    // Makes sure the score is not zero before the restart, or the reset would not show.
    ASSERT_EQ(game.Score(), -50);
    window.TakeCalls();
    // Colour 3 is still current, so both 3s are rejected and 7 wins. If the restart went back to
    // black first, the first 3 would be accepted.
    window.draws = {3, 3, 7};
    game.Button11Click();
    EXPECT_EQ(game.CurrentColor(), 7);
    EXPECT_EQ(game.Score(), 0);
    EXPECT_EQ(window.TakeCalls().front(), "caption Label2 Score : 0 Pts");
}

TEST_F(Playing, AnswersAreJudgedByExactCaptionAfterTheMessage) {
    struct Case {
        std::string_view caption;
        std::string verdict;
        int score;
        bool newColour;
    };
    // Each case is answered while colour 2 is on show, for which only "Rojo" is right. Case, a
    // trailing space, another colour's name and an empty caption must each cost 50 points.
    const Case cases[] = {
        {"Rojo", "Juste !", 100, true},   {"Negro", "Faux !", -50, false},
        {"rojo", "Faux !", -50, false},   {"Rojo ", "Faux !", -50, false},
        {"Marrón", "Faux !", -50, false}, {"", "Faux !", -50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption));
        // Hides the fixture's pair, so that each case starts on black with a score of zero.
        FakeWindow window;
        Game game{window};
        window.draws = {2};
        game.Button11Click();
        window.TakeCalls();

        // No case expects -1 here, so a callback that never runs is noticed too. The score read
        // inside the message must still be 0: points count only after it is dismissed.
        int scoreWhileOpen = -1;
        window.whileMessageOpen.emplace_back([&] { scoreWhileOpen = game.Score(); });
        // Taken only by a right answer; a wrong one leaves the colour at 2.
        window.draws = {5};
        game.Button1Click(c.caption);

        Calls expected = {"message " + c.verdict, "dismissed",
                          "caption Label2 Score : " + std::to_string(c.score) + " Pts"};
        if (c.newColour) {
            expected.push_back(ColorCall(5));
        }
        EXPECT_EQ(window.TakeCalls(), expected);
        EXPECT_EQ(scoreWhileOpen, 0);
        EXPECT_EQ(game.Score(), c.score);
        EXPECT_EQ(game.CurrentColor(), c.newColour ? 5 : 2);
    }
}

TEST_F(Playing, MarronIsRightWhenBrownIsOnShow) {
    Start(9);
    // The two escaped bytes are the UTF-8 form of the accented o, so the caption does not depend
    // on how the compiler reads this source. The second escape ends at the n, which is no hex
    // digit.
    game.Button1Click("Marr\xC3\xB3n");
    EXPECT_EQ(game.Score(), 100);
}

TEST(PickColor, NeverRepeatsAndReachesEveryOtherColour) {
    // A real uniform source: the rules must reject repeats themselves.
    struct SeededWindow : FakeWindow {
        int Random(int bound) override {
            return std::uniform_int_distribution<int>(0, bound - 1)(engine);
        }
        // The fixed seed keeps the run repeatable. Standard libraries may map the engine's output
        // to a range differently, which the wide count limits below allow for.
        std::mt19937 engine{20261215};
    } window;
    Game game{window};
    std::array<int, ColorCount> shown{};
    for (int i = 0; i < 5000; ++i) {
        const int previous = game.CurrentColor();
        game.PickColor();
        ASSERT_NE(game.CurrentColor(), previous);
        ASSERT_EQ(window.squareColor,
                  ColorValues.at(static_cast<std::size_t>(game.CurrentColor())));
        ++shown.at(static_cast<std::size_t>(game.CurrentColor()));
    }
    for (const int count : shown) {
        // About 5000 / 11 each; far from zero and far from all.
        EXPECT_GT(count, 300);
        EXPECT_LT(count, 600);
    }
}

TEST(PickColor, RedrawsUntilTheColourChanges) {
    for (int previous = 0; previous < ColorCount; ++previous) {
        FakeWindow window;
        Game game{window};
        window.draws = {previous == 0 ? 1 : 0}; // move off black first, unless it is wanted
        // A new game is already on black, so index 0 needs no pick; the 1 queued above is replaced
        // before it is used.
        if (previous != 0) {
            window.draws = {previous};
            game.PickColor();
        }
        ASSERT_EQ(game.CurrentColor(), previous == 0 ? 0 : previous);
        // Two repeats must be thrown away before the third draw is taken. The modulo wraps the
        // last index, 10, round to 0.
        window.draws = {previous, previous, (previous + 1) % ColorCount};
        game.PickColor();
        EXPECT_EQ(game.CurrentColor(), (previous + 1) % ColorCount);
        // An empty queue shows that all three values were drawn, rather than a repeat being
        // shifted to its neighbour.
        EXPECT_TRUE(window.draws.empty());
    }
}

TEST_F(Playing, HundredTicksEndTheGame) {
    Start(4);
    Tick(1);
    EXPECT_EQ(window.TakeCalls(), (Calls{"caption Label3 99"}));
    Tick(98);
    EXPECT_EQ(window.TakeCalls().back(), "caption Label3 1");

    std::string secondsWhileOpen;
    // Taking the calls here empties the record while the final message is open, so the list
    // checked afterwards starts at "dismissed".
    window.whileMessageOpen.emplace_back([&] { secondsWhileOpen = window.TakeCalls().at(0); });
    Tick(1);
    EXPECT_EQ(secondsWhileOpen, "caption Label3 0");
    EXPECT_EQ(window.TakeCalls(),
              (Calls{"dismissed", "hide Panel1", "hide Label2", "hide Label3", "show Button11"}));
    EXPECT_EQ(game.TimeLeft(), 0);
}

TEST_F(Playing, FinalMessageGivesTheScoreOnItsSecondLine) {
    Start(4);
    // One right answer and one wrong one: 100 - 50 = 50.
    game.Button1Click("Amarillo");
    game.Button1Click("Rosa");
    Tick(99);
    window.TakeCalls();
    window.whileMessageOpen.emplace_back([] {});
    Tick(1);
    EXPECT_EQ(window.TakeCalls().at(2), "message Fini !\nScore Final : 50 Pts");
}

TEST_F(Playing, TicksWhileAMessageIsOpenCount) {
    Start(4);
    // The clock is not paused by a message: 30 ticks inside it leave 100 - 30 = 70, and 69 more
    // leave 1.
    window.whileMessageOpen.emplace_back([&] { Tick(30); });
    game.Button1Click("Gris");
    EXPECT_EQ(game.TimeLeft(), 70);
    Tick(69);
    EXPECT_EQ(window.TakeCalls().back(), "caption Label3 1");
    Tick(1);
    EXPECT_EQ(window.TakeCalls().back(), "show Button11");
}

TEST_F(Playing, GameEndedInsideAVerdictReportsTheScoreWithoutIt) {
    Start(2);
    game.Button1Click("Verde"); // -50 on record before the last second
    Tick(99);
    window.TakeCalls();
    window.draws = {6};
    window.whileMessageOpen.emplace_back([&] { Tick(1); }); // the last tick, inside "Juste !"
    game.Button1Click("Rojo");
    // The final message opens inside the verdict's, before the 100 points are added, so it reports
    // -50. The first "dismissed" closes the final message and the second the verdict. Only then
    // does the interrupted answer finish, giving -50 + 100 = 50 and a new colour although the game
    // is over.
    EXPECT_EQ(window.TakeCalls(),
              (Calls{"message Juste !", "caption Label3 0", "timer off",
                     "message Fini !\nScore Final : -50 Pts", "dismissed", "hide Panel1",
                     "hide Label2", "hide Label3", "show Button11", "dismissed",
                     "caption Label2 Score : 50 Pts", ColorCall(6)}));
    EXPECT_EQ(game.Score(), 50);
}

TEST(BeforeAnyGame, BlackIsRightUntilTheFirstRightAnswer) {
    FakeWindow window;
    Game game{window};
    // Empties the record after each answer, so the front entry is that answer's own message.
    const auto verdictOf = [&](std::string_view caption) {
        game.Button1Click(caption);
        return window.TakeCalls().front();
    };
    EXPECT_EQ(verdictOf("Blanco"), "message Faux !");
    EXPECT_EQ(game.Score(), -50);
    // The right answer draws again: 0 repeats black and is rejected, 8 is taken.
    window.draws = {0, 8};
    EXPECT_EQ(verdictOf("Negro"), "message Juste !");
    EXPECT_EQ(game.CurrentColor(), 8);
    EXPECT_EQ(verdictOf("Negro"), "message Faux !");
    EXPECT_EQ(verdictOf("Gris"), "message Juste !");
}

TEST(BeforeAnyGame, FirstColourOfTheRunIsNeverBlack) {
    FakeWindow window;
    Game game{window};
    window.draws = {0, 0, 0, 10};
    game.Button11Click();
    EXPECT_EQ(game.CurrentColor(), 10);
}

} // namespace
} // namespace pintaro
