// The square's raised edge, pixel by pixel, as every front end paints it.
#include "picture/bevel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pintaro {
namespace {

// The bevel filled in order onto a grid: 'L' light, 'S' shadow, 'F' the face, '.' untouched.
std::vector<std::string> Paint(int width, int height, int bevelWidth) {
    std::vector<std::string> rows(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(width), '.'));
    // Right and bottom lie just outside the area. at() throws on a pixel off the grid, so a band
    // that overran the control fails the test instead of writing past a row.
    const auto fill = [&rows](const PixelRect& area, char mark) {
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                rows.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x)) = mark;
            }
        }
    };
    const Bevel bevel = RaisedBevel(width, height, bevelWidth);
    for (const BevelBand& band : bevel.bands) {
        // A later band overwrites an earlier one, so the letters also check the order of the
        // bands.
        fill(band.area, band.shade == BevelShade::Light ? 'L' : 'S');
    }
    // The face goes in last: one that reached into the edge would replace its letters and change
    // the picture.
    fill(bevel.face, 'F');
    return rows;
}

TEST(RaisedBevel, LightAboveAndLeftShadowBelowAndRightWhichOwnsTheCorners) {
    // Two pixels off every side of 7 by 6 leave a face of 3 by 2. In both rings the top right and
    // bottom left corners are shadow.
    EXPECT_EQ(Paint(7, 6, 2), (std::vector<std::string>{
                                  "LLLLLLS",
                                  "LLLLLSS",
                                  "LLFFFSS",
                                  "LLFFFSS",
                                  "LSSSSSS",
                                  "SSSSSSS",
                              }));
}

TEST(RaisedBevel, TheSquaresEdgeLeavesAFaceOf140) {
    const Bevel bevel = RaisedBevel(150, 150, 5);
    // Four sides in each of five nested rings make 20 bands.
    EXPECT_EQ(bevel.bands.size(), 20U);
    EXPECT_EQ(bevel.face.left, 5);
    EXPECT_EQ(bevel.face.top, 5);
    EXPECT_EQ(bevel.face.right, 145);
    EXPECT_EQ(bevel.face.bottom, 145);
}

TEST(RaisedBevel, NeverOutgrowsItsControl) {
    // A bevel of 5 needs 10 columns where the first control has 4; the others have no area and no
    // bevel.
    for (const auto& [width, height, bevelWidth] : {std::tuple{4, 10, 5}, {0, 0, 5}, {3, 3, 0}}) {
        const Bevel bevel = RaisedBevel(width, height, bevelWidth);
        for (const BevelBand& band : bevel.bands) {
            EXPECT_TRUE(band.area.left >= 0 && band.area.top >= 0 && band.area.right <= width &&
                        band.area.bottom <= height)
                << width << "x" << height << " bevel " << bevelWidth;
        }
        // Equal edges are accepted: the face may be empty but never inside out.
        EXPECT_LE(bevel.face.left, bevel.face.right) << width << "x" << height;
        EXPECT_LE(bevel.face.top, bevel.face.bottom) << width << "x" << height;
    }
}

} // namespace
} // namespace pintaro
