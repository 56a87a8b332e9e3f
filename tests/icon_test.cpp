// The application icon: opaque 24-bit stripes of saturated hue, and files that match their drawing.
#include "tests/little_endian.h"
#include "tests/qt_file.h"
#include "tests/qt_printing.h"
#include "tools/stripe_icon.h"

#include <QColor>

#include <gtest/gtest.h>

#include <vector>

namespace pintaro {
namespace {

using testing::LittleEndian;

// The resource directory must be a string literal macro, because it is joined to the slash at
// compile time.
QByteArray ReadResource(const char* name) {
    return testing::ReadFileOrFail(QStringLiteral(PINTARO_RESOURCES_DIR "/") +
                                   QString::fromLatin1(name));
}

// Decodes a one-image, 24-bit .ico without the encoder's help, checking its headers on the way.
QImage DecodeIco(const QByteArray& bytes) {
    const LittleEndian ico(bytes.toStdString());
    EXPECT_EQ(ico.U16(0), 0);
    EXPECT_EQ(ico.U16(2), 1) << "not an icon file";
    EXPECT_EQ(ico.U16(4), 1) << "one image expected";
    // The directory keeps each side in one byte, which cannot hold 256; the format writes 0 for
    // it.
    const int width = ico.U8(6) == 0 ? 256 : ico.U8(6);
    const int height = ico.U8(7) == 0 ? 256 : ico.U8(7);
    EXPECT_EQ(ico.U8(8), 0) << "a 24-bit image has no palette";
    EXPECT_EQ(ico.U16(10), 1) << "planes";
    EXPECT_EQ(ico.U16(12), 24) << "bits per pixel in the directory";
    const std::uint32_t imageBytes = ico.U32(14);
    const std::uint32_t offset = ico.U32(18);
    // The image must be the last thing in the file, with nothing after it.
    EXPECT_EQ(offset + imageBytes, static_cast<std::uint32_t>(bytes.size()));

    EXPECT_EQ(ico.U32(offset), 40U) << "BITMAPINFOHEADER";
    EXPECT_EQ(ico.I32(offset + 4), width);
    // An icon's bitmap header counts the colour rows and the mask rows together, so a 16-pixel
    // icon states 32.
    EXPECT_EQ(ico.I32(offset + 8), 2 * height) << "colour rows and mask rows";
    EXPECT_EQ(ico.U16(offset + 14), 24) << "bits per pixel in the bitmap";
    EXPECT_EQ(ico.U32(offset + 16), 0U) << "uncompressed";

    const qsizetype pixels = offset + 40;
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes (120 +
    // 31) / 32 * 4 = 16. The mask below follows the same rule at one bit per pixel, so 5 pixels
    // take 4 bytes.
    const qsizetype rowBytes = (qsizetype{width} * 24 + 31) / 32 * 4;
    const qsizetype mask = pixels + rowBytes * height;
    const qsizetype maskRowBytes = (qsizetype{width} + 31) / 32 * 4;
    // With the mask ending exactly at the end of the file, the loop below covers the mask and
    // nothing else.
    EXPECT_EQ(mask + maskRowBytes * height, bytes.size());
    // A set mask bit makes a pixel transparent, so an opaque icon has only zero bytes here,
    // padding included.
    for (qsizetype i = mask; i < bytes.size(); ++i) {
        EXPECT_EQ(ico.U8(i), 0) << "transparent pixel in the mask at byte " << i;
    }

    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // The rows are stored bottom up: y = 0 is read from the last stored row.
        const qsizetype row = pixels + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // Each pixel is stored as blue, green, red, which is why red is read at offset 2.
            const qsizetype at = row + 3 * qsizetype{x};
            image.setPixel(x, y, qRgb(ico.U8(at + 2), ico.U8(at + 1), ico.U8(at)));
        }
    }
    return image;
}

// The hue of each column, after checking the column is one fully saturated, opaque colour.
std::vector<int> ColumnHues(const QImage& image) {
    std::vector<int> hues;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb top = image.pixel(x, 0);
        for (int y = 1; y < image.height(); ++y) {
            EXPECT_EQ(image.pixel(x, y), top) << "column " << x << " changes at row " << y;
        }
        EXPECT_EQ(qAlpha(top), 255) << "column " << x;
        // A largest channel of 255 and a smallest of 0 mean full brightness and full saturation.
        // Such a colour is never grey, so its hue below is always defined.
        EXPECT_EQ(qMax(qRed(top), qMax(qGreen(top), qBlue(top))), 255) << "column " << x;
        EXPECT_EQ(qMin(qRed(top), qMin(qGreen(top), qBlue(top))), 0) << "column " << x;
        hues.push_back(QColor(top).hsvHue());
    }
    return hues;
}

constexpr int Red = 0;
constexpr int Yellow = 60;
constexpr int Green = 120;
constexpr int Cyan = 180;
constexpr int Blue = 240;
constexpr int Magenta = 300;
// Tolerance in degrees at both ends of a run: it may start anywhere from 288 to 300 and must end
// at 12 or less.
constexpr int Slack = 12;

// Each run of stripes goes from magenta down to red; the hue jumps back to magenta between runs.
void ExpectThreeRunsFromMagentaToRed(const std::vector<int>& hues) {
    // Guards front() below. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_FALSE(hues.empty());
    std::vector<std::vector<int>> runs{{hues.front()}};
    for (std::size_t x = 1; x < hues.size(); ++x) {
        // Only a rise starts a new run, so equal neighbours stay together and a stripe may be
        // several columns wide. Hues 300, 150, 0, 300 give the runs {300, 150, 0} and {300}.
        if (hues[x] > hues[x - 1]) {
            runs.emplace_back();
        }
        runs.back().push_back(hues[x]);
    }
    ASSERT_EQ(runs.size(), 3U);
    for (const std::vector<int>& run : runs) {
        EXPECT_GE(run.front(), Magenta - Slack);
        EXPECT_LE(run.front(), Magenta);
        EXPECT_LE(run.back(), Red + Slack);
        for (const int passed : {Blue, Cyan, Green, Yellow}) {
            // Hues never rise within a run, so it is enough that the run starts above this hue and
            // ends below it; the exact hue need not appear.
            EXPECT_TRUE(run.front() > passed && run.back() < passed) << "skips hue " << passed;
        }
        // About a third of the width each: no run hogs the picture.
        EXPECT_NEAR(static_cast<double>(run.size()), static_cast<double>(hues.size()) / 3, 2.0);
    }
}

struct IconFile {
    const char* name;
    int size;
};

// GoogleTest finds this by argument-dependent lookup and names the file in its output; without it
// the struct would be printed as raw bytes.
void PrintTo(const IconFile& file, std::ostream* out) {
    *out << file.name;
}

class IconFiles : public ::testing::TestWithParam<IconFile> {};

TEST_P(IconFiles, AreOpaqueSquaresOfSaturatedStripesRunningThreeTimesFromMagentaToRed) {
    const IconFile file = GetParam();
    const QByteArray bytes = ReadResource(file.name);
    // Only the .ico goes through the decoder above; the PNG files are read by Qt.
    const QImage image =
        file.name == QLatin1String("pintaro.ico") ? DecodeIco(bytes) : QImage::fromData(bytes);
    // Also stops the test when a file cannot be decoded, since a null image has size 0 by 0.
    ASSERT_EQ(image.size(), QSize(file.size, file.size));
    EXPECT_FALSE(image.hasAlphaChannel());
    ExpectThreeRunsFromMagentaToRed(ColumnHues(image));
}

INSTANTIATE_TEST_SUITE_P(Committed, IconFiles,
                         ::testing::Values(IconFile{"pintaro.ico", IconSize},
                                           IconFile{"pintaro.png", IconSize},
                                           IconFile{"pintaro-128.png", ThemeIconSize}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "pintaro-128.png" becomes "pintaro_128_png".
                             QString name = QString::fromLatin1(info.param.name);
                             return name.replace(QLatin1Char('.'), QLatin1Char('_'))
                                 .replace(QLatin1Char('-'), QLatin1Char('_'))
                                 .toStdString();
                         });

TEST(IconFiles, ShowTheSamePictureInTheWindowsIconAndThePng) {
    const QImage fromIco = DecodeIco(ReadResource("pintaro.ico"));
    const QImage fromPng = QImage::fromData(ReadResource("pintaro.png"));
    // QImage equality also compares the pixel format, so both sides are brought to the same one
    // first.
    EXPECT_EQ(fromIco.convertToFormat(QImage::Format_RGB32),
              fromPng.convertToFormat(QImage::Format_RGB32));
}

// A stale file would mean the committed icon no longer matches its generator: rerun the
// `icons` build target.
TEST(IconFiles, AreWhatTheGeneratorDrawsToday) {
    const QImage drawn = StripeIcon(IconSize);
    // The .ico is compared byte for byte, but the PNG files only by their pixels, so a different
    // compression of the same picture still passes.
    EXPECT_EQ(ReadResource("pintaro.ico"), IcoFile(drawn));
    EXPECT_EQ(QImage::fromData(ReadResource("pintaro.png")).convertToFormat(QImage::Format_RGB32),
              drawn.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(
        QImage::fromData(ReadResource("pintaro-128.png")).convertToFormat(QImage::Format_RGB32),
        StripeIcon(ThemeIconSize).convertToFormat(QImage::Format_RGB32));
}

} // namespace
} // namespace pintaro
