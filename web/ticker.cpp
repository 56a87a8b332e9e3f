// The browser wakes the page when the next second is due, and again when a tab in the background
// comes back, whose slowed or frozen timers the countdown does not wait for.
#include "web/ticker.h"

#include <emscripten/eventloop.h>

#include <cmath>

namespace pintaro {

std::chrono::milliseconds PageClock::Now() const {
    return std::chrono::milliseconds(static_cast<long long>(std::floor(emscripten_get_now())));
}

Ticker::Ticker(EventQueue& queue) : queue_(queue), countdown_(clock_) {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &Ticker::OnVisibilityChange);
}

Ticker::~Ticker() {
    CancelTimeout();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void Ticker::Start() {
    ++countdownNumber_;
    countdown_.Start();
    Sleep();
}

void Ticker::Stop() {
    countdown_.Stop();
    CancelTimeout();
}

void Ticker::Deliver(const Event& wake, const std::function<void()>& tick) {
    if (wake.value != countdownNumber_ || !countdown_.Running()) {
        return;
    }
    countdown_.DeliverDueTicks(tick);
    if (countdown_.Running()) {
        Sleep();
    }
}

void Ticker::OnTimeout(void* self) {
    auto* ticker = static_cast<Ticker*>(self);
    ticker->timeoutId_ = 0;
    ticker->Wake();
}

EM_BOOL Ticker::OnVisibilityChange(int /*eventType*/,
                                   const EmscriptenVisibilityChangeEvent* /*event*/, void* self) {
    auto* ticker = static_cast<Ticker*>(self);
    if (ticker->countdown_.Running()) {
        ticker->Wake();
    }
    return EM_FALSE;
}

void Ticker::Wake() {
    queue_.Push({Event::Kind::Tick, countdownNumber_});
}

void Ticker::Sleep() {
    CancelTimeout();
    timeoutId_ = emscripten_set_timeout(
        &Ticker::OnTimeout, static_cast<double>(countdown_.UntilNextTick().count()), this);
}

void Ticker::CancelTimeout() {
    if (timeoutId_ != 0) {
        emscripten_clear_timeout(timeoutId_);
        timeoutId_ = 0;
    }
}

} // namespace pintaro
