// The one format in which every benchmark prints its figures, so that their lines make one table.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

namespace pintaro::bench {

// One frame at 60 Hz: what a wait for the screen is held against.
inline constexpr double FrameMs = 1000.0 / 60;

inline void PrintFigureHeader() {
    std::printf("%-46s %12s %12s %7s  %s\n", "figure", "ours", "baseline", "ratio", "target");
}

// `baseline` is what `ours` is held against: the bare program, a flat fill, or the budget itself.
inline void PrintFigure(const char* figure, double ours, double baseline, const char* unit,
                        const char* target) {
    char oursText[32];
    char baselineText[32];
    std::snprintf(oursText, sizeof oursText, "%.2f %s", ours, unit);
    std::snprintf(baselineText, sizeof baselineText, "%.2f %s", baseline, unit);
    std::printf("%-46s %12s %12s %7.3f  %s\n", figure, oursText, baselineText,
                baseline != 0 ? ours / baseline : 0.0, target);
    std::fflush(stdout);
}

// The value below which `fraction` of the samples lie, interpolated between the two nearest;
// 0.5 is the median, 1 the largest.
inline double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    const double rank = fraction * static_cast<double>(samples.size() - 1);
    const auto below = static_cast<std::size_t>(rank);
    const std::size_t above = std::min(below + 1, samples.size() - 1);
    const double weight = rank - static_cast<double>(below);
    return samples.at(below) * (1 - weight) + samples.at(above) * weight;
}

// One measure of every sample, such as each start's time, in the samples' order.
template <typename Sample>
std::vector<double> Values(const std::vector<Sample>& samples, double Sample::*measure) {
    std::vector<double> values;
    values.reserve(samples.size());
    for (const Sample& sample : samples) {
        values.push_back(sample.*measure);
    }
    return values;
}

} // namespace pintaro::bench
