// The game's random draw: the same seed draws the same colours on every platform.
#pragma once

#include <cstdint>
#include <random>

namespace pintaro {

class ColorDraw {
  public:
    explicit ColorDraw(std::uint32_t seed) : engine_(seed) {}

    // A uniform integer in [0, bound), for 0 < bound. The standard distributions are left to
    // each library to define, so the draw is made here from the engine's own words, which the
    // standard fixes: words in the last partial run of `bound` are drawn again.
    int Next(int bound);

  private:
    std::mt19937 engine_;
};

// Milliseconds since midnight by the system's clock: the seed of a run.
std::uint32_t TimeOfDaySeed();

} // namespace pintaro
