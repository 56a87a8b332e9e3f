// The machine's monotonic clock, which every process reads alike: a time one process reports can
// be held against a time another one took.
#pragma once

#include <ctime>

namespace pintaro::bench {

inline long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

inline double MillisecondsSince(long long startNs) {
    return static_cast<double>(MonotonicNanoseconds() - startNs) / 1e6;
}

} // namespace pintaro::bench
