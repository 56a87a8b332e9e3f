// The tile resampled for denser screens: smooth, the same on average, and still seamless.
#include "picture/tile_scaling.h"

#include "resources/tile_jpeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace pintaro {
namespace {

// One channel's value at (x, y).
int At(const RgbImage& image, int x, int y, int channel = 0) {
    return image.pixels.at((static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)) *
                               3 +
                           static_cast<std::size_t>(channel));
}

// Black, with one white column at the left edge.
RgbImage WhiteLeftColumn(int width, int height) {
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    RgbImage image{width, height,
                   std::vector<unsigned char>(rowBytes * static_cast<std::size_t>(height))};
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
        std::fill_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), 3, 255);
    }
    return image;
}

double Mean(const RgbImage& image, int channel) {
    double sum = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < image.pixels.size(); i += 3) {
        sum += image.pixels[i];
    }
    return sum * 3 / static_cast<double>(image.pixels.size());
}

TEST(TileScaling, AtItsOwnSizeTheTileIsUnchanged) {
    const RgbImage tile = DecodeJpeg(TileJpeg()).value();
    const RgbImage same = ScaleTile(tile, tile.width, tile.height);
    EXPECT_EQ(same.pixels, tile.pixels);
}

TEST(TileScaling, TheStuccoKeepsItsColourAtEachScale) {
    const RgbImage tile = DecodeJpeg(TileJpeg()).value();
    for (const int size : {125, 150, 200}) {
        SCOPED_TRACE(size);
        const RgbImage scaled = ScaleTile(tile, size, size);
        ASSERT_EQ(scaled.width, size);
        ASSERT_EQ(scaled.height, size);
        ASSERT_EQ(scaled.pixels.size(), static_cast<std::size_t>(size * size * 3));
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(Mean(scaled, channel), Mean(tile, channel), 0.5);
        }
    }
}

// Across the tile's right edge lies the next copy's left column: at one and a half times the
// size, the last column takes a sixth of it and the first column five sixths, as a smooth
// scaling of the whole tiled wall would.
TEST(TileScaling, WhatLiesAcrossAnEdgeShowsAtTheOppositeEdge) {
    const RgbImage scaled = ScaleTile(WhiteLeftColumn(100, 100), 150, 150);
    for (const int y : {0, 75, 149}) {
        SCOPED_TRACE(y);
        EXPECT_NEAR(At(scaled, 149, y), 255 / 6.0, 1);
        EXPECT_NEAR(At(scaled, 0, y), 255 * 5 / 6.0, 1);
        EXPECT_EQ(At(scaled, 75, y), 0);
    }
}

// Doubled, each source pixel spreads over two, shading into its neighbours by quarters.
TEST(TileScaling, DoublingShadesBetweenNeighbours) {
    const RgbImage scaled = ScaleTile(WhiteLeftColumn(4, 1), 8, 2);
    const int expected[] = {191, 191, 64, 0, 0, 0, 0, 64};
    for (int x = 0; x < 8; ++x) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(At(scaled, x, 0), expected[x], 1);
        EXPECT_EQ(At(scaled, x, 1), At(scaled, x, 0));
    }
}

} // namespace
} // namespace pintaro
