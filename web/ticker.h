// Timer1 on the page: the game's countdown, woken by the browser's one-shot timeout and by the tab
// coming back to the front.
#pragma once

#include "game/countdown.h"
#include "web/event_queue.h"

#include <emscripten/html5.h>

#include <functional>

namespace pintaro {

// performance.now(), which the browser never sets back.
class PageClock final : public MonotonicClock {
  public:
    [[nodiscard]] std::chrono::milliseconds Now() const override;
};

class Ticker {
  public:
    explicit Ticker(EventQueue& queue);
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;
    Ticker(Ticker&&) = delete;
    Ticker& operator=(Ticker&&) = delete;
    ~Ticker();

    // The first second falls due one period after the start.
    void Start();
    void Stop();
    // Runs `tick` once for each second due by now, in order, if `wake` belongs to the running
    // countdown (one queued before a stop must not count down the next game); then sleeps until
    // the next second is due.
    void Deliver(const Event& wake, const std::function<void()>& tick);

  private:
    static void OnTimeout(void* self);
    static EM_BOOL OnVisibilityChange(int eventType, const EmscriptenVisibilityChangeEvent* event,
                                      void* self);
    void Wake();
    void Sleep();
    void CancelTimeout();

    EventQueue& queue_;
    PageClock clock_;
    Countdown countdown_;
    int countdownNumber_ = 0;
    long timeoutId_ = 0;
};

} // namespace pintaro
