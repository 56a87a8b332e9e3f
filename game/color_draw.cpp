// Uniform draws from the Mersenne twister's 32-bit words, by rejection.
#include "game/color_draw.h"

#include <chrono>

namespace pintaro {

int ColorDraw::Next(int bound) {
    const auto range = static_cast<std::uint64_t>(bound);
    constexpr std::uint64_t Words = std::uint64_t{1} << 32U;
    // With a bound of 11, 2^32 leaves 4 over, so the top 4 words are redrawn; otherwise 0 to 3
    // would come up more often.
    const std::uint64_t usable = Words - Words % range;
    std::uint64_t word = 0;
    do {
        word = engine_();
    } while (word >= usable);
    return static_cast<int>(word % range);
}

std::uint32_t TimeOfDaySeed() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    // The remainder is taken first: under 86,400,000 milliseconds fits 32 bits. Midnight here is
    // UTC's.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(sinceEpoch % days(1)).count());
}

} // namespace pintaro
