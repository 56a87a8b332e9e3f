// The countdown against a clock the test moves by hand.
#include "game/countdown.h"
#include "tests/fake_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace pintaro {
namespace {

using std::chrono::milliseconds;
using testing::FakeClock;

// The countdown is built on the clock, so the clock must be declared first. Every test gets a
// fresh pair.
struct Counting : ::testing::Test {
    FakeClock clock;
    Countdown countdown{clock};
};

TEST_F(Counting, TicksFallDueAtWholeSecondsFromTheStart) {
    countdown.Start();
    EXPECT_EQ(countdown.UntilNextTick(), milliseconds(1000));
    clock.now += milliseconds(999);
    EXPECT_EQ(countdown.TakeDueTicks(), 0);
    EXPECT_EQ(countdown.UntilNextTick(), milliseconds(1));
    clock.now += milliseconds(1);
    EXPECT_EQ(countdown.TakeDueTicks(), 1);
    // Taking ticks uses them up: a second call at the same moment finds none.
    EXPECT_EQ(countdown.TakeDueTicks(), 0);
    EXPECT_EQ(countdown.UntilNextTick(), milliseconds(1000));
}

TEST_F(Counting, LateWakeUpsNeitherDriftNorLoseTicks) {
    countdown.Start();
    const milliseconds start = clock.now;
    int ticks = 0;
    // Each wake-up comes a little after the moment asked for, by up to 37 ms.
    for (int wake = 0; wake < 100; ++wake) {
        // The lateness runs 0, 7, 14, 21, 28, 35, 4 and so on. If each second were counted from
        // the late wake-up, these delays would add up past 1000 ms and the elapsed seconds would
        // overtake the ticks.
        clock.now += countdown.UntilNextTick() + milliseconds(wake * 7 % 38);
        ticks += countdown.TakeDueTicks();
        EXPECT_EQ(ticks, (clock.now - start) / milliseconds(1000)) << "wake-up " << wake;
    }
    EXPECT_EQ(ticks, 100);
}

TEST_F(Counting, AStallDeliversEveryMissedTickAtOnceInOrder) {
    countdown.Start();
    // Thirty whole seconds are due, and the half second left over still counts towards the next
    // tick, 500 ms away.
    clock.now += milliseconds(30500);
    std::vector<int> delivered;
    countdown.DeliverDueTicks([&] { delivered.push_back(static_cast<int>(delivered.size())); });
    EXPECT_EQ(delivered.size(), 30U);
    EXPECT_EQ(countdown.UntilNextTick(), milliseconds(500));
}

TEST_F(Counting, ATickThatStopsTheCountdownDropsTheRest) {
    countdown.Start();
    clock.now += milliseconds(10000);
    int delivered = 0;
    countdown.DeliverDueTicks([&] {
        // Ten ticks are due; stopping inside the fourth must discard the other six.
        if (++delivered == 4) {
            countdown.Stop();
        }
    });
    EXPECT_EQ(delivered, 4);
    clock.now += milliseconds(5000);
    // Neither the six discarded ticks nor the five seconds since may turn up after the stop.
    EXPECT_EQ(countdown.TakeDueTicks(), 0);
}

TEST_F(Counting, ARestartCountsFromTheNewStartOnly) {
    countdown.Start();
    // This leaves two untaken ticks and 500 ms of a third. Had the restart kept either, a tick
    // would be due before the 1000 ms checked below.
    clock.now += milliseconds(2500);
    countdown.Stop();
    clock.now += milliseconds(7000);
    countdown.Start();
    clock.now += milliseconds(999);
    EXPECT_EQ(countdown.TakeDueTicks(), 0);
    clock.now += milliseconds(1);
    EXPECT_EQ(countdown.TakeDueTicks(), 1);
}

} // namespace
} // namespace pintaro
