// Bilinear resampling with wrap-around, one axis's weights worked out once.
#include "picture/tile_scaling.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace pintaro {
namespace {

// Where an output pixel's centre falls between two source pixels of one axis.
struct Between {
    std::size_t first;
    std::size_t second;
    // From 0 up to but not including 1; the first pixel gets the rest.
    double weightOfSecond;
};

// The remainder of a negative number is negative or zero in C++, hence the second step: for size
// 100, index -1 gives (-1 + 100) % 100 = 99, and index 100 gives 0. The size must be positive.
std::size_t Wrapped(long long index, int size) {
    return static_cast<std::size_t>((index % size + size) % size);
}

std::vector<Between> Samples(int from, int to) {
    std::vector<Between> samples;
    samples.reserve(static_cast<std::size_t>(to));
    for (int x = 0; x < to; ++x) {
        // Lines up pixel centres rather than corners. Going from 100 to 150, x = 0 gives 0.5 × 100
        // / 150 - 0.5 = -0.17, so the pair is pixels 99 and 0 with a weight of 0.83 on the second.
        const double centre = (x + 0.5) * from / to - 0.5;
        const double left = std::floor(centre);
        const auto index = static_cast<long long>(left);
        samples.push_back({Wrapped(index, from), Wrapped(index + 1, from), centre - left});
    }
    return samples;
}

} // namespace

RgbImage ScaleTile(const RgbImage& tile, int width, int height) {
    // An empty tile has no pixel to read and would make Wrapped divide by zero, so it comes back
    // as it is.
    if ((width == tile.width && height == tile.height) || tile.width <= 0 || tile.height <= 0) {
        return tile;
    }
    const std::vector<Between> columns = Samples(tile.width, width);
    const std::vector<Between> rows = Samples(tile.height, height);
    const auto sourceWidth = static_cast<std::size_t>(tile.width);
    // Does no bounds check: it relies on Samples having wrapped both coordinates into the tile.
    auto at = [&](std::size_t x, std::size_t y, std::size_t channel) {
        return static_cast<double>(tile.pixels[(y * sourceWidth + x) * 3 + channel]);
    };
    RgbImage scaled{width, height, {}};
    scaled.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (const Between& row : rows) {
        for (const Between& column : columns) {
            for (std::size_t channel = 0; channel < 3; ++channel) {
                // Blends along the two source rows first, then between them.
                const double top =
                    at(column.first, row.first, channel) * (1 - column.weightOfSecond) +
                    at(column.second, row.first, channel) * column.weightOfSecond;
                const double bottom =
                    at(column.first, row.second, channel) * (1 - column.weightOfSecond) +
                    at(column.second, row.second, channel) * column.weightOfSecond;
                const double value = top * (1 - row.weightOfSecond) + bottom * row.weightOfSecond;
                // The weights are not negative and add up to 1, so the value stays within 0 to 255
                // and the cast loses nothing. Appending works only while the loops run by row,
                // column and channel, the order of the pixels in RgbImage.
                scaled.pixels.push_back(static_cast<unsigned char>(std::lround(value)));
            }
        }
    }
    return scaled;
}

} // namespace pintaro
