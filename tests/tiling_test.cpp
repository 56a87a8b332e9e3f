// Which tiles of the background grid a repaint needs, at the window's size and at edge sizes.
#include "picture/tiling.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace pintaro {
namespace {

constexpr int Step = 100;

struct TilingCase {
    const char* what;
    PixelRect dirty;
    int clientWidth;
    int clientHeight;
    TileSpan expected;
};

std::ostream& operator<<(std::ostream& out, const TilingCase& c) {
    return out << c.what;
}

class TilesMeetingTest : public ::testing::TestWithParam<TilingCase> {};

TEST_P(TilesMeetingTest, GivesTheTilesTheDirtyRectangleMeets) {
    const TilingCase& c = GetParam();
    const TileSpan span = TilesMeeting(c.dirty, Step, c.clientWidth, c.clientHeight);
    if (c.expected.Empty()) {
        EXPECT_TRUE(span.Empty());
        return;
    }
    EXPECT_EQ(span.firstColumn, c.expected.firstColumn);
    EXPECT_EQ(span.lastColumn, c.expected.lastColumn);
    EXPECT_EQ(span.firstRow, c.expected.firstRow);
    EXPECT_EQ(span.lastRow, c.expected.lastRow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TilesMeetingTest,
    ::testing::Values(
        // The whole 688 x 493 client area: seven columns, the last showing 88 pixels, and five
        // rows, the last showing 93.
        TilingCase{"whole window", {0, 0, 688, 493}, 688, 493, {0, 6, 0, 4}},
        TilingCase{"one pixel in the partial corner", {687, 492, 688, 493}, 688, 493, {6, 6, 4, 4}},
        TilingCase{"last pixel of the first tile", {99, 99, 100, 100}, 688, 493, {0, 0, 0, 0}},
        TilingCase{"first pixel of the second tile", {100, 100, 101, 101}, 688, 493, {1, 1, 1, 1}},
        TilingCase{"score label across a tile edge", {40, 64, 140, 106}, 688, 493, {0, 1, 0, 1}},
        // Both loops include their bound: an exact multiple of the step gets one more column and
        // row, which lies wholly outside the client area.
        TilingCase{"exact multiple", {0, 0, 700, 500}, 600, 400, {0, 6, 0, 4}},
        TilingCase{"beyond the grid", {800, 600, 900, 700}, 688, 493, {}},
        TilingCase{"reaching out on every side", {-50, -50, 1000, 1000}, 688, 493, {0, 6, 0, 4}},
        TilingCase{"maximised 1280 x 1000", {0, 0, 1280, 1000}, 1280, 1000, {0, 12, 0, 9}},
        TilingCase{"empty rectangle", {10, 10, 10, 50}, 688, 493, {}},
        TilingCase{"no client area", {0, 0, 1, 1}, 0, 0, {0, 0, 0, 0}}));

TEST(TilesCovering, LaysColumnsLeftToRightEachFromTheTop) {
    const std::vector<TilePlace> expected = {{0, 0}, {0, 100}, {100, 0}, {100, 100}};
    EXPECT_EQ(TilesCovering({40, 64, 140, 106}, Step, 688, 493), expected);
}

TEST(TilesCovering, CoversTheWholeWindowWithThirtyFiveTiles) {
    const std::vector<TilePlace> places = TilesCovering({0, 0, 688, 493}, Step, 688, 493);
    ASSERT_EQ(places.size(), 35U);
    EXPECT_EQ(places.front(), (TilePlace{0, 0}));
    EXPECT_EQ(places.at(4), (TilePlace{0, 400}));
    EXPECT_EQ(places.at(5), (TilePlace{100, 0}));
    EXPECT_EQ(places.back(), (TilePlace{600, 400}));
}

TEST(TilesMeeting, NoStepMeansNoTiles) {
    EXPECT_TRUE(TilesMeeting({0, 0, 688, 493}, 0, 688, 493).Empty());
}

} // namespace
} // namespace pintaro
