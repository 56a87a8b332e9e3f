// Ticks are due at whole periods after the start, whenever the browser lets the page run.
#include "web/ticker.h"

#include <emscripten/eventloop.h>

#include <cmath>

namespace pintaro {

Ticker::Ticker(EventQueue& queue) : queue_(queue) {
    // A background tab's timers are slowed down or frozen; coming back to the front must not wait
    // for the next one to fire before the missed seconds are counted.
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &Ticker::OnVisibilityChange);
}

Ticker::~Ticker() {
    CancelTimeout();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void Ticker::Start() {
    CancelTimeout();
    ++countdown_;
    running_ = true;
    ticksQueued_ = 0;
    startTime_ = emscripten_get_now();
    QueueDueTicks();
}

void Ticker::Stop() {
    running_ = false;
    CancelTimeout();
}

bool Ticker::Owns(const Event& tick) const {
    return running_ && tick.value == countdown_;
}

void Ticker::OnTimeout(void* self) {
    auto* ticker = static_cast<Ticker*>(self);
    ticker->timeoutId_ = 0;
    ticker->QueueDueTicks();
}

EM_BOOL Ticker::OnVisibilityChange(int /*eventType*/,
                                   const EmscriptenVisibilityChangeEvent* /*event*/, void* self) {
    auto* ticker = static_cast<Ticker*>(self);
    if (ticker->running_) {
        ticker->CancelTimeout();
        ticker->QueueDueTicks();
    }
    return EM_FALSE;
}

void Ticker::QueueDueTicks() {
    const double elapsed = emscripten_get_now() - startTime_;
    const auto due = static_cast<int>(std::floor(elapsed / PeriodMilliseconds));
    for (; ticksQueued_ < due; ++ticksQueued_) {
        queue_.Push({Event::Kind::Tick, countdown_});
    }
    const double nextDue = startTime_ + (ticksQueued_ + 1) * PeriodMilliseconds;
    timeoutId_ = emscripten_set_timeout(&Ticker::OnTimeout, nextDue - emscripten_get_now(), this);
}

void Ticker::CancelTimeout() {
    if (timeoutId_ != 0) {
        emscripten_clear_timeout(timeoutId_);
        timeoutId_ = 0;
    }
}

} // namespace pintaro
