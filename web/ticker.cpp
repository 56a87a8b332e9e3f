// A tab in the background has its timeouts slowed or frozen: coming back to the front, it wakes
// an armed timer at once rather than wait for the timeout.
#include "web/ticker.h"

#include <emscripten/eventloop.h>

#include <cmath>
#include <utility>

namespace pintaro {

std::chrono::milliseconds PageClock::Now() const {
    return std::chrono::milliseconds(static_cast<long long>(std::floor(emscripten_get_now())));
}

Ticker::Ticker(std::function<void()> wake) : wake_(std::move(wake)) {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &Ticker::OnVisibilityChange);
}

Ticker::~Ticker() {
    Stop();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void Ticker::Arm(std::chrono::milliseconds delay) {
    Stop();
    timeoutId_ =
        emscripten_set_timeout(&Ticker::OnTimeout, static_cast<double>(delay.count()), this);
}

void Ticker::Stop() {
    if (timeoutId_ != 0) {
        emscripten_clear_timeout(timeoutId_);
        timeoutId_ = 0;
    }
}

void Ticker::OnTimeout(void* self) {
    auto* ticker = static_cast<Ticker*>(self);
    ticker->timeoutId_ = 0;
    ticker->wake_();
}

EM_BOOL Ticker::OnVisibilityChange(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event,
                                   void* self) {
    const auto* ticker = static_cast<Ticker*>(self);
    if (event->hidden == EM_FALSE && ticker->timeoutId_ != 0) {
        ticker->wake_();
    }
    return EM_FALSE;
}

} // namespace pintaro
