// Timer1 on the page: the browser's one-shot timeout, and a wake when the tab comes back to the
// front; the page's clock, which the game's countdown reads.
#pragma once

#include "game/countdown.h"

#include <emscripten/html5.h>

#include <chrono>
#include <functional>

namespace pintaro {

// performance.now(), which the browser never sets back.
class PageClock final : public MonotonicClock {
  public:
    [[nodiscard]] std::chrono::milliseconds Now() const override;
};

class Ticker {
  public:
    explicit Ticker(std::function<void()> wake);
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;
    Ticker(Ticker&&) = delete;
    Ticker& operator=(Ticker&&) = delete;
    ~Ticker();

    // Wakes once, `delay` from now, instead of any wake armed before.
    void Arm(std::chrono::milliseconds delay);
    void Stop();

  private:
    static void OnTimeout(void* self);
    static EM_BOOL OnVisibilityChange(int eventType, const EmscriptenVisibilityChangeEvent* event,
                                      void* self);

    std::function<void()> wake_;
    long timeoutId_ = 0;
};

} // namespace pintaro
