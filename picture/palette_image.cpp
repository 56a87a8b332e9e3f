// Popularity quantisation: the commonest colours, at five bits a channel, make the palette.
#include "picture/palette_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace pintaro {
namespace {

// Colours are counted in boxes of eight levels a channel: 32768 boxes.
constexpr int BoxBits = 5;
constexpr std::size_t BoxCount = std::size_t{1} << (3U * BoxBits);

// Keeps the top five bits of each channel and packs them with red highest, so the result stays
// below BoxCount: (255, 128, 7) gives 31, 16 and 0, which is 31744 + 512 + 0 = 32256.
std::size_t BoxOf(const unsigned char* rgb) {
    constexpr unsigned shift = 8U - BoxBits;
    return static_cast<std::size_t>(rgb[0] >> shift) << (2U * BoxBits) |
           static_cast<std::size_t>(rgb[1] >> shift) << BoxBits |
           static_cast<std::size_t>(rgb[2] >> shift);
}

// The sums add up full eight-bit values, so the mean regains the precision that the box number
// drops.
struct Box {
    std::uint64_t count = 0;
    std::array<std::uint64_t, 3> sums{};
};

std::vector<Box> CountColors(const RgbImage& image) {
    std::vector<Box> boxes(BoxCount);
    // The bound skips an incomplete pixel at the end, and an empty picture leaves all counts at
    // zero.
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
        Box& box = boxes[BoxOf(&image.pixels[i])];
        ++box.count;
        for (std::size_t c = 0; c < 3; ++c) {
            box.sums.at(c) += image.pixels[i + c];
        }
    }
    return boxes;
}

// Each of the commonest boxes gives the mean of the colours that fell into it.
std::vector<PaletteColor> CommonestColors(const std::vector<Box>& boxes) {
    // Listing only boxes with a count keeps the division in `mean` from meeting zero.
    std::vector<std::size_t> used;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].count > 0) {
            used.push_back(i);
        }
    }
    const std::size_t kept = std::min(used.size(), MaxPaletteColors);
    // Only the first `kept` entries need ordering; boxes with equal counts come in no particular
    // order.
    std::partial_sort(
        used.begin(), used.begin() + static_cast<std::ptrdiff_t>(kept), used.end(),
        [&](std::size_t a, std::size_t b) { return boxes[a].count > boxes[b].count; });
    std::vector<PaletteColor> palette;
    for (std::size_t i = 0; i < kept; ++i) {
        const Box& box = boxes[used[i]];
        auto mean = [&](std::size_t c) {
            // Adding half the count rounds to the nearest level: a sum of 20 over 3 pixels gives
            // (20 + 1) / 3 = 7, not 6.
            return static_cast<unsigned char>((box.sums.at(c) + box.count / 2) / box.count);
        };
        palette.push_back({mean(0), mean(1), mean(2)});
    }
    return palette;
}

// Compares squared distances, at most 3 × 255² = 195075, so an int holds them. On a tie the
// earlier entry wins, which is at least as common. The index fits a byte because CommonestColors
// keeps no more than MaxPaletteColors entries.
unsigned char Nearest(const std::vector<PaletteColor>& palette, const unsigned char* rgb) {
    int best = std::numeric_limits<int>::max();
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int red = palette[i].red - rgb[0];
        const int green = palette[i].green - rgb[1];
        const int blue = palette[i].blue - rgb[2];
        const int distance = red * red + green * green + blue * blue;
        if (distance < best) {
            best = distance;
            bestIndex = i;
        }
    }
    return static_cast<unsigned char>(bestIndex);
}

} // namespace

PaletteImage ToPaletteImage(const RgbImage& image) {
    PaletteImage result{image.width, image.height, CommonestColors(CountColors(image)), {}};
    result.indices.reserve(image.pixels.size() / 3);
    // The same bound as in CountColors, so whenever a pixel is looked up here the palette has at
    // least one entry.
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
        result.indices.push_back(Nearest(result.palette, &image.pixels[i]));
    }
    return result;
}

} // namespace pintaro
