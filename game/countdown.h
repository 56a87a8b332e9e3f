// The game's one-second countdown, reckoned from its start on a monotonic clock: late timers and
// stalls never make a game longer, and every second is still counted, in order.
#pragma once

#include <chrono>
#include <functional>

namespace pintaro {

class MonotonicClock {
  public:
    MonotonicClock() = default;
    MonotonicClock(const MonotonicClock&) = delete;
    MonotonicClock& operator=(const MonotonicClock&) = delete;
    MonotonicClock(MonotonicClock&&) = delete;
    MonotonicClock& operator=(MonotonicClock&&) = delete;
    virtual ~MonotonicClock() = default;

    // Time since some fixed point that never moves back.
    [[nodiscard]] virtual std::chrono::milliseconds Now() const = 0;
};

// The system's own monotonic clock.
class SteadyClock final : public MonotonicClock {
  public:
    [[nodiscard]] std::chrono::milliseconds Now() const override;
};

// The one steady clock of the run, for the windows the tests do not give a clock of their own.
const MonotonicClock& SystemClock();

class Countdown {
  public:
    explicit Countdown(const MonotonicClock& clock) : clock_(clock) {}

    // The first tick falls due one period of Timer1 from now.
    void Start();
    // No tick is due until the next start, even one that came due before this.
    void Stop();
    [[nodiscard]] bool Running() const { return running_; }

    // How many ticks have come due since they were last taken; they count as delivered.
    [[nodiscard]] int TakeDueTicks();
    // How long until the next tick falls due; zero when one is due already.
    [[nodiscard]] std::chrono::milliseconds UntilNextTick() const;

    // Runs `tick` once for each tick due now, in order. A tick that stops the countdown (the last
    // one of a game) drops the rest, so that a stall across the end finishes the game only once.
    void DeliverDueTicks(const std::function<void()>& tick);

  private:
    const MonotonicClock& clock_;
    std::chrono::milliseconds start_{};
    std::chrono::milliseconds::rep ticksTaken_ = 0;
    bool running_ = false;
};

} // namespace pintaro
