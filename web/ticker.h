// The one-second countdown timer, reckoned from its start time so that it never drifts.
#pragma once

#include "web/event_queue.h"

#include <emscripten/html5.h>

namespace pintaro {

class Ticker {
  public:
    static constexpr double PeriodMilliseconds = 1000.0;

    explicit Ticker(EventQueue& queue);
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;
    Ticker(Ticker&&) = delete;
    Ticker& operator=(Ticker&&) = delete;
    ~Ticker();

    // The first tick comes one period after the start.
    void Start();
    void Stop();
    // Whether a queued tick still belongs to the running countdown: ticks queued before a stop
    // must not count down the next game.
    [[nodiscard]] bool Owns(const Event& tick) const;

  private:
    static void OnTimeout(void* self);
    static EM_BOOL OnVisibilityChange(int eventType, const EmscriptenVisibilityChangeEvent* event,
                                      void* self);
    // Queues every tick due by now, in order, and sleeps until the next one is due. A tab in the
    // background wakes late; the ticks it missed are queued together when it wakes.
    void QueueDueTicks();
    void CancelTimeout();

    EventQueue& queue_;
    double startTime_ = 0;
    int ticksQueued_ = 0;
    int countdown_ = 0;
    bool running_ = false;
    long timeoutId_ = 0;
};

} // namespace pintaro
