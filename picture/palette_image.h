// Pictures for displays of 256 colours or fewer: one byte per pixel into a small palette.
#pragma once

#include "picture/jpeg_decoder.h"

#include <cstddef>
#include <vector>

namespace pintaro {

struct PaletteColor {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;

    friend bool operator==(const PaletteColor&, const PaletteColor&) = default;
};

// Rows from top to bottom, one palette index per pixel, no padding between rows.
struct PaletteImage {
    int width = 0;
    int height = 0;
    std::vector<PaletteColor> palette;
    std::vector<unsigned char> indices;
};

// An 8-bit display keeps 20 of its 256 entries for the system's own colours.
constexpr std::size_t MaxPaletteColors = 236;

// The most frequent colours of the picture become its palette, each pixel the nearest of them: a
// picture with few colours keeps them exactly, a fine texture of close greys loses little.
PaletteImage ToPaletteImage(const RgbImage& image);

} // namespace pintaro
