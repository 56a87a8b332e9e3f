// The background tile kept in resources/: how it is stored and what it looks like.
#include "picture/jpeg_decoder.h"
#include "tests/jpeg_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace pintaro {
namespace {

using testing::Bytes;
using testing::FindSegment;
using testing::HeaderSegments;
using testing::ReadFile;
using testing::Segment;

// Checks the tile file first as bytes, walking its JPEG header segments, then as decoded pixels,
// by their brightness and tint. Word reads the two-byte numbers, which JPEG stores high byte
// first, so FF D8 becomes 0xFFD8; reading past the end throws.
int Word(const Bytes& jpeg, std::size_t at) {
    return jpeg.at(at) << 8U | jpeg.at(at + 1);
}

struct TileFile : ::testing::Test {
    Bytes jpeg = ReadFile(TILE_JPEG_PATH);
};

TEST_F(TileFile, IsAJfif101PictureAt72DpiWithoutThumbnail) {
    ASSERT_GE(jpeg.size(), 4U);
    EXPECT_EQ(Word(jpeg, 0), 0xFFD8);
    EXPECT_EQ(Word(jpeg, jpeg.size() - 2), 0xFFD9);
    // About 3 KB: the texture is fine-grained but not noisy.
    EXPECT_GT(jpeg.size(), 2500U);
    EXPECT_LT(jpeg.size(), 3600U);

    const std::vector<Segment> segments = HeaderSegments(jpeg);
    ASSERT_FALSE(segments.empty());
    const Segment& app0 = segments.front();
    ASSERT_EQ(app0.marker, 0xE0);
    // The length counts its own two bytes, so 16 leaves 14 of payload: five for the name, two for
    // the version, one for the unit, four for the densities and two for the thumbnail's size. No
    // room is left for thumbnail pixels.
    ASSERT_EQ(app0.length, 16U);
    const std::size_t at = app0.Payload();
    // The length of 5 is given because the string would otherwise end at the literal's zero byte,
    // which belongs to the name.
    EXPECT_EQ(
        std::string(jpeg.begin() + static_cast<long>(at), jpeg.begin() + static_cast<long>(at) + 5),
        std::string("JFIF\0", 5));
    EXPECT_EQ(jpeg.at(at + 5), 1);      // major version
    EXPECT_EQ(jpeg.at(at + 6), 1);      // minor version
    EXPECT_EQ(jpeg.at(at + 7), 1);      // dots per inch
    EXPECT_EQ(Word(jpeg, at + 8), 72);  // horizontal density
    EXPECT_EQ(Word(jpeg, at + 10), 72); // vertical density
    EXPECT_EQ(jpeg.at(at + 12), 0);     // thumbnail width
    EXPECT_EQ(jpeg.at(at + 13), 0);     // thumbnail height
}

TEST_F(TileFile, IsBaseline420With100By100PixelsAndTwoQuantisationTables) {
    std::set<int> tables;
    std::set<int> frames;
    for (const Segment& segment : HeaderSegments(jpeg)) {
        // One segment may carry several tables. Its end is offset + 2 + length, as length leaves
        // out the two marker bytes; with both tables in one segment length is 132, and the loop
        // takes two steps of 65.
        if (segment.marker == 0xDB) {
            // Each table: precision and id in one byte, then 64 entries of 8 bits.
            for (std::size_t at = segment.Payload(); at < segment.offset + 2 + segment.length;
                 at += 65) {
                EXPECT_EQ(jpeg.at(at) >> 4U, 0) << "8-bit table";
                tables.insert(jpeg.at(at) & 0x0F);
            }
        }
        // The markers C0 to CF name kinds of frame, except C4, C8 and CC, so a progressive file
        // would show here as C2.
        if (segment.marker >= 0xC0 && segment.marker <= 0xCF && segment.marker != 0xC4 &&
            segment.marker != 0xC8 && segment.marker != 0xCC) {
            frames.insert(segment.marker);
        }
    }
    EXPECT_EQ(tables, (std::set<int>{0, 1}));
    EXPECT_EQ(frames, std::set<int>{0xC0}) << "one baseline frame";

    const std::optional<Segment> frame = FindSegment(jpeg, 0xC0);
    ASSERT_TRUE(frame);
    const std::size_t at = frame->Payload();
    EXPECT_EQ(jpeg.at(at), 8);          // bits per sample
    EXPECT_EQ(Word(jpeg, at + 1), 100); // height
    EXPECT_EQ(Word(jpeg, at + 3), 100); // width
    ASSERT_EQ(jpeg.at(at + 5), 3);      // components
    // Id, sampling (horizontal << 4 | vertical), quantisation table: Y 2 × 2 on table 0,
    // Cb and Cr 1 × 1 sharing table 1.
    const std::vector<std::pair<int, int>> expected = {{0x22, 0}, {0x11, 1}, {0x11, 1}};
    // Component entries are three bytes each from at + 6, the id first; the second entry has its
    // sampling at offset 10 and its table at offset 11.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(jpeg.at(at + 7 + 3 * i), expected[i].first);
        EXPECT_EQ(jpeg.at(at + 8 + 3 * i), expected[i].second);
    }
}

// Luma of every pixel of the decoded tile, row by row.
std::vector<double> Brightness(const RgbImage& image) {
    std::vector<double> luma;
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
        luma.push_back(0.299 * image.pixels[i] + 0.587 * image.pixels[i + 1] +
                       0.114 * image.pixels[i + 2]);
    }
    return luma;
}

TEST_F(TileFile, DecodesToALightGreyTexture) {
    const std::optional<RgbImage> tile = DecodeJpeg(jpeg);
    ASSERT_TRUE(tile);
    ASSERT_EQ(tile->width, 100);
    ASSERT_EQ(tile->height, 100);
    ASSERT_EQ(tile->pixels.size(), 100U * 100U * 3U);

    const std::vector<double> luma = Brightness(*tile);
    double sum = 0;
    double sumOfSquares = 0;
    for (const double value : luma) {
        sum += value;
        sumOfSquares += value * value;
    }
    const double mean = sum / static_cast<double>(luma.size());
    // Variance is the mean of the squares less the square of the mean, so one pass over the pixels
    // serves both figures.
    const double deviation =
        std::sqrt(sumOfSquares / static_cast<double>(luma.size()) - mean * mean);
    EXPECT_GT(mean, 220.0) << "almost white";
    EXPECT_LT(mean, 250.0) << "but grey, not white";
    EXPECT_GT(deviation, 3.0) << "a texture, not a flat colour";
    EXPECT_LT(deviation, 15.0) << "a light texture, not a pattern";

    double tint = 0;
    for (std::size_t i = 0; i < tile->pixels.size(); i += 3) {
        // The bytes widen to int before subtracting, so a difference may be negative until abs. A
        // pixel of 240, 238, 235 adds 2 + 3 = 5, and the sum is averaged over pixels, not
        // channels.
        tint += std::abs(tile->pixels[i] - tile->pixels[i + 1]) +
                std::abs(tile->pixels[i + 1] - tile->pixels[i + 2]);
    }
    EXPECT_LT(tint / static_cast<double>(luma.size()), 4.0) << "grey";
}

} // namespace
} // namespace pintaro
