// Ticks fall due at whole periods after the start, however late the platform's timer wakes.
#include "game/countdown.h"

#include "game/form1_layout.h"

#include <algorithm>

namespace pintaro {

namespace {

constexpr std::chrono::milliseconds Period{TimerPeriodMilliseconds};

} // namespace

std::chrono::milliseconds SteadyClock::Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// Built on first use and kept until exit, so a Countdown may hold the reference.
const MonotonicClock& SystemClock() {
    static const SteadyClock clock;
    return clock;
}

void Countdown::Start() {
    start_ = clock_.Now();
    ticksTaken_ = 0;
    running_ = true;
}

void Countdown::Stop() {
    running_ = false;
}

int Countdown::TakeDueTicks() {
    if (!running_) {
        return 0;
    }
    // Whole periods only: 3500 ms after the start with 1 tick taken, due is 3 and 2 are returned.
    const auto due = (clock_.Now() - start_) / Period;
    const auto taken = std::max<std::chrono::milliseconds::rep>(0, due - ticksTaken_);
    ticksTaken_ += taken;
    return static_cast<int>(taken);
}

std::chrono::milliseconds Countdown::UntilNextTick() const {
    // Reckoned from the start, not from the last wake, so lateness does not add up.
    const std::chrono::milliseconds nextDue = start_ + Period * (ticksTaken_ + 1);
    return std::max(std::chrono::milliseconds::zero(), nextDue - clock_.Now());
}

void Countdown::DeliverDueTicks(const std::function<void()>& tick) {
    // The whole batch counts as taken before the first call; running_ is read again each time
    // because tick may call Stop.
    for (int due = TakeDueTicks(); due > 0 && running_; --due) {
        tick();
    }
}

} // namespace pintaro
