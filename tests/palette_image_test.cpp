// Pictures brought down to a palette for displays of 256 colours or fewer.
#include "picture/palette_image.h"

#include "picture/jpeg_decoder.h"
#include "resources/tile_jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>

namespace pintaro {
namespace {

// The colour depends on the column alone, and each row starts again at the first colour: with six
// colours, column 7 gets the second one. The list must not be empty, as its size is the divisor,
// and a width below that size leaves colours out.
RgbImage Stripes(const std::vector<PaletteColor>& colors, int width, int height) {
    RgbImage image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const PaletteColor& color = colors.at(static_cast<std::size_t>(x) % colors.size());
            image.pixels.insert(image.pixels.end(), {color.red, color.green, color.blue});
        }
    }
    return image;
}

// Both lookups are checked, so an index past the palette throws and fails the test.
PaletteColor ColorAt(const PaletteImage& image, std::size_t pixel) {
    return image.palette.at(image.indices.at(pixel));
}

TEST(PaletteImage, AFewColoursAreKeptExactly) {
    const std::vector<PaletteColor> colors = {{0, 0, 0},       {255, 255, 255}, {255, 0, 0},
                                              {255, 192, 203}, {153, 102, 0},   {0, 191, 255}};
    // Twelve columns show each of the six colours twice in every row.
    const RgbImage image = Stripes(colors, 12, 3);
    const PaletteImage result = ToPaletteImage(image);
    EXPECT_EQ(result.width, 12);
    EXPECT_EQ(result.height, 3);
    EXPECT_EQ(result.palette.size(), colors.size());
    ASSERT_EQ(result.indices.size(), 36U);
    for (std::size_t i = 0; i < result.indices.size(); ++i) {
        // The order of the palette is left open, as only the colour a pixel ends up with is
        // compared. Pixel 20 lies in column 20 % 12 = 8, which holds colour 8 % 6 = 2.
        EXPECT_EQ(ColorAt(result, i), colors.at(i % 12 % colors.size())) << "pixel " << i;
    }
}

TEST(PaletteImage, ManyColoursShareAPaletteAnEightBitDisplayCanShow) {
    // Every colour at 64 levels of red and green: far more than a palette holds.
    RgbImage image{64, 64, {}};
    // The 64 x 64 pixels are 4096 different colours, and the highest level, 63 * 4 = 252, still
    // fits a byte.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            image.pixels.insert(image.pixels.end(), {static_cast<unsigned char>(x * 4),
                                                     static_cast<unsigned char>(y * 4), 128});
        }
    }
    const PaletteImage result = ToPaletteImage(image);
    EXPECT_LE(result.palette.size(), MaxPaletteColors);
    EXPECT_EQ(result.indices.size(), 64U * 64U);
    for (unsigned char index : result.indices) {
        ASSERT_LT(index, result.palette.size());
    }
}

TEST(PaletteImage, TheTileLosesLittle) {
    const std::optional<RgbImage> tile = DecodeJpeg(TileJpeg());
    ASSERT_TRUE(tile.has_value());
    const PaletteImage result = ToPaletteImage(*tile);
    // The loop below reads the tile's pixels by index without a bounds check, so the sizes must
    // agree before it starts.
    ASSERT_EQ(result.indices.size(), static_cast<std::size_t>(tile->width * tile->height));
    long long totalError = 0;
    int worst = 0;
    for (std::size_t i = 0; i < result.indices.size(); ++i) {
        const PaletteColor color = ColorAt(result, i);
        for (const auto& [shown, original] : {std::pair{color.red, tile->pixels[i * 3]},
                                              std::pair{color.green, tile->pixels[i * 3 + 1]},
                                              std::pair{color.blue, tile->pixels[i * 3 + 2]}}) {
            // The bytes are widened to int before the subtraction, so a shown 10 against an
            // original 14 gives -4 and an error of 4, with no wrap-around.
            const int error = std::abs(shown - original);
            totalError += error;
            worst = std::max(worst, error);
        }
    }
    // The tile holds three bytes a pixel, so this is the mean for a channel: errors of 1, 2 and 3
    // on one pixel average 2.
    const double meanError =
        static_cast<double>(totalError) / static_cast<double>(tile->pixels.size());
    // A light texture of close greys: each channel stays within a few levels of the original.
    EXPECT_LT(meanError, 2.0);
    // The mean alone could hide a few pixels that are far off, so the largest error on a single
    // channel has its own limit.
    EXPECT_LE(worst, 8);
}

} // namespace
} // namespace pintaro
