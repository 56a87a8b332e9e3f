// A monotonic clock that moves only when a test moves it.
#pragma once

#include "game/countdown.h"

#include <chrono>

namespace pintaro::testing {

class FakeClock : public MonotonicClock {
  public:
    [[nodiscard]] std::chrono::milliseconds Now() const override { return now; }

    // Any start will do; not zero, so that nothing can pass for correct by counting from it.
    std::chrono::milliseconds now{123456};
};

} // namespace pintaro::testing
