// The JPEG decoder: right pixels from good pictures, a quiet refusal of anything damaged.
#include "picture/jpeg_decoder.h"
#include "tests/jpeg_bytes.h"
#include "tests/jpeg_encoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

namespace pintaro {
namespace {

using testing::Bytes;
using testing::Encode;
using testing::Encoding;
using testing::FindSegment;
using testing::ReadFile;
using testing::Segment;
using testing::TestPixel;

// The largest difference between a decoded channel and what was encoded.
int WorstError(const RgbImage& image, int components) {
    int worst = 0;
    std::size_t at = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // A grey picture has one component, so all three decoded channels are held against
                // channel 0.
                const int want = TestPixel(x, y, components == 3 ? c : 0);
                // Throws if the buffer is shorter than the size promises, rather than reading past
                // its end.
                const int got = image.pixels.at(at++);
                worst = std::max(worst, std::abs(got - want));
            }
        }
    }
    return worst;
}

TEST(DecodeJpeg, GivesRowsOfRedGreenBlueAtFullSize) {
    struct Case {
        std::string_view name;
        Encoding encoding;
    };
    const std::vector<Case> cases = {
        {"colour", {}},
        {"grey, spread over three channels", {.components = 1}},
        {"progressive", {.progressive = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RgbImage> image = DecodeJpeg(Encode(c.encoding));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.encoding.width);
        EXPECT_EQ(image->height, c.encoding.height);
        // Must hold before the pixels are walked below, so it ends the test on a mismatch.
        ASSERT_EQ(image->pixels.size(),
                  static_cast<std::size_t>(c.encoding.width * c.encoding.height * 3));
        // JPEG is lossy, so a channel may be off by up to 3.
        EXPECT_LE(WorstError(*image, c.encoding.components), 3);
    }
}

// Copies the picture's last scan `repeats` more times before its end marker.
Bytes RepeatLastScan(const Bytes& jpeg, int repeats) {
    std::size_t last = 0;
    for (std::size_t at = 0; at + 1 < jpeg.size(); ++at) {
        // Inside compressed scan data a 0xFF byte is followed by a zero or a restart marker, so
        // this pair is not met there by chance and the last match is the last scan's header.
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA) {
            last = at;
        }
    }
    // Runs from the scan's own marker up to the end marker, whose two bytes are left out here and
    // added back once after the copies. The input must therefore end with its end marker.
    const Bytes scan(jpeg.begin() + static_cast<long>(last), jpeg.end() - 2);
    Bytes repeated(jpeg.begin(), jpeg.end() - 2);
    for (int i = 0; i < repeats; ++i) {
        repeated.insert(repeated.end(), scan.begin(), scan.end());
    }
    repeated.insert(repeated.end(), {0xFF, 0xD9});
    return repeated;
}

TEST(DecodeJpeg, RefusesAPictureWithEndlessScans) {
    const Bytes progressive = Encode({.progressive = true});
    EXPECT_TRUE(DecodeJpeg(RepeatLastScan(progressive, 20))) << "a few repeats are harmless";
    // Only the number of repeats differs from the accepted file above, so the refusal comes from
    // the amount of scans.
    EXPECT_FALSE(DecodeJpeg(RepeatLastScan(progressive, 1000)));
}

TEST(DecodeJpeg, RefusesPicturesOverAMillionPixels) {
    // 1024 * 1024 = 1,048,576 pixels are still accepted; one more column makes 1,049,600 and is
    // refused.
    EXPECT_TRUE(DecodeJpeg(Encode({.width = 1024, .height = 1024, .components = 1})));
    EXPECT_FALSE(DecodeJpeg(Encode({.width = 1025, .height = 1024, .components = 1})));
}

using Damage = std::function<Bytes(Bytes)>;

Damage CutAt(std::size_t size) {
    return [size](Bytes jpeg) {
        // The minimum keeps a short input as it is; a plain resize would pad it with zeros.
        jpeg.resize(std::min(size, jpeg.size()));
        return jpeg;
    };
}

// Overwrites bytes at `offset` from the start of the segment `marker`'s contents.
Damage Patch(unsigned char marker, std::size_t offset, const Bytes& with) {
    // Captures by value because the returned function outlives the arguments. The bytes are
    // written over existing ones without growing the file, so they must fit. If the segment is
    // absent the input comes back unchanged, which the test catches by comparing with the
    // original.
    return [marker, offset, with](Bytes jpeg) {
        const std::optional<Segment> segment = FindSegment(jpeg, marker);
        if (segment) {
            std::copy(with.begin(), with.end(),
                      jpeg.begin() + static_cast<long>(segment->Payload() + offset));
        }
        return jpeg;
    };
}

std::size_t ScanDataStart(const Bytes& jpeg) {
    const std::optional<Segment> scan = FindSegment(jpeg, 0xDA);
    // The length counts its own two bytes but not the marker's two, hence the extra 2. Without a
    // scan the result is the file size, which fails the caller's range check.
    return scan ? scan->offset + 2 + scan->length : jpeg.size();
}

TEST(DecodeJpeg, RefusesDamagedBytesQuietlyAndReturns) {
    const Bytes tile = ReadFile(TILE_JPEG_PATH);
    // Shows that each refusal below is due to the damage and not to the tile itself.
    ASSERT_TRUE(DecodeJpeg(tile)) << "the intact tile decodes";
    const std::size_t scanData = ScanDataStart(tile);
    // Keeps the writes at 50 and 51 bytes into the scan within the file.
    ASSERT_LT(scanData + 100, tile.size());

    struct Case {
        std::string_view name;
        Damage damage;
    };
    // The patches to segment 0xC0 count from its contents: byte 0 is the precision, 1 and 2 the
    // height, 3 and 4 the width, 5 the number of components and 8 the first component's
    // quantisation table. 0xFD 0xE8 is 65000, so the huge picture claims 65000 by 65000 pixels.
    const std::vector<Case> cases = {
        {"empty", CutAt(0)},
        {"not a JPEG at all",
         [](const Bytes& /*tile*/) { return Bytes{'P', 'i', 'n', 't', 'a', 'r', 'o', '\n'}; }},
        {"a PNG signature",
         [](const Bytes& /*tile*/) { return Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }},
        {"only the start marker", CutAt(2)},
        {"cut in the JFIF header", CutAt(11)},
        {"cut in the tables", CutAt(300)},
        {"cut just after the scan header", CutAt(scanData)},
        {"cut in the middle of the scan", CutAt((scanData + tile.size()) / 2)},
        {"cut before the end marker", CutAt(tile.size() - 2)},
        {"zero height", Patch(0xC0, 1, {0, 0})},
        {"huge declared size", Patch(0xC0, 1, {0xFD, 0xE8, 0xFD, 0xE8})},
        {"more components than the frame holds", Patch(0xC0, 5, {4})},
        {"an undefined quantisation table", Patch(0xC0, 8, {3})},
        {"an end marker inside the scan",
         [scanData](Bytes jpeg) {
             jpeg[scanData + 50] = 0xFF;
             jpeg[scanData + 51] = 0xD9;
             return jpeg;
         }},
        {"stray bytes before a marker",
         [](Bytes jpeg) {
             const std::optional<Segment> frame = FindSegment(jpeg, 0xC0);
             // The segment before the frame now leads to 0x12 where a marker's 0xFF should stand.
             jpeg.insert(jpeg.begin() + static_cast<long>(frame->offset), {0x12, 0x34, 0x56});
             return jpeg;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes damaged = c.damage(tile);
        ASSERT_NE(damaged, tile);
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const std::optional<RgbImage> image = DecodeJpeg(damaged);
        // Pushes out whatever C streams still hold, so that late output is captured too.
        std::fflush(nullptr);
        // Both captures end before the checks below, or a failure message could be swallowed with
        // the output.
        const std::string printedOut = ::testing::internal::GetCapturedStdout();
        const std::string printedErr = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(image);
        EXPECT_EQ(printedOut + printedErr, "");
    }
}

} // namespace
} // namespace pintaro
