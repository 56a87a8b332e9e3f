// The tiled background: where the tiles land, how often the picture is decoded, and damaged
// pictures.
#include "picture/jpeg_decoder.h"
#include "qt/tiled_background.h"
#include "tests/jpeg_bytes.h"
#include "tests/jpeg_encoder.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace pintaro {
namespace {

// Paints TiledBackground on images and on a widget and compares the result pixel by pixel with a
// picture worked out separately. The reference tile comes straight from DecodeJpeg, so these tests
// are about placement, clipping, the fallback colour and the number of decodes, not about the
// decoder's accuracy. FirstMismatch does the comparing where tiles are expected; the fallback test
// compares whole images instead. Ground and fallback colours are chosen to differ, so that an
// unpainted pixel can be told from one wrongly filled.
constexpr int Step = 100;
const QColor Cream(255, 251, 240);

// A picture that fails to decode gives a default RgbImage, so the failure shows up in a test's
// checks and not as a read of an empty optional.
RgbImage Decoded(const testing::Bytes& jpeg) {
    std::optional<RgbImage> image = DecodeJpeg(jpeg);
    return image ? std::move(*image) : RgbImage{};
}

// The size is passed along because JPEG data may contain zero bytes, at which a plain C string
// would end.
QByteArray ToQByteArray(const testing::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// Larger than the 800 by 600 canvases used here, so it stands for no limit on the painted region.
const QRegion Everywhere(0, 0, 10000, 10000);

// Where `canvas` first differs from the tile repeated over the part of `covered` inside `painted`
// on a `ground`, or "".
std::string FirstMismatch(const QImage& canvas, QSize covered, const RgbImage& tile,
                          const QColor& ground = Cream, const QRegion& painted = Everywhere) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            QRgb want = ground.rgb();
            if (x < covered.width() && y < covered.height() && painted.contains(QPoint(x, y))) {
                // The tile is taken as Step pixels wide with three bytes a pixel, row after row.
                // Pixel 250,130 falls on 50,30 of its tile, so its red byte is at (30 * 100 + 50)
                // * 3 = 9150.
                const auto at = (static_cast<std::size_t>(y % Step) * Step + x % Step) * 3;
                want = qRgb(tile.pixels.at(at), tile.pixels.at(at + 1), tile.pixels.at(at + 2));
            }
            if (canvas.pixel(x, y) != want) {
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return "";
}

QImage Canvas(QSize size, const QColor& color) {
    // A new QImage holds undefined pixels until it is filled.
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(color);
    return canvas;
}

TEST(TiledBackground, TilesFromTheCornerThroughTheLastColumnAndRowInclusive) {
    // A colour gradient, so that a tile out of place or channels out of order show.
    const testing::Bytes jpeg = testing::Encode({.width = Step, .height = Step});
    const RgbImage tile = Decoded(jpeg);
    ASSERT_EQ(tile.width, Step);
    struct Case {
        QSize client;
        QSize covered;
    };
    // Both loops run to the client size divided by the step inclusive: a size that is an exact
    // multiple gets one more column and row, which the window clips and this larger canvas shows.
    const std::vector<Case> cases = {
        {{688, 493}, {700, 500}},
        {{600, 400}, {700, 500}},
        {{599, 399}, {600, 400}},
        {{0, 0}, {100, 100}},
    };
    // For 599 by 399 the divisions give 5 and 3, so columns 0 to 5 and rows 0 to 3 cover 600 by
    // 400. For 600 by 400 they give 6 and 4, hence 700 by 500. An empty client still gets one
    // tile.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.client.width()) + "x" + std::to_string(c.client.height()));
        QImage canvas = Canvas({800, 600}, Cream);
        TiledBackground background(ToQByteArray(jpeg));
        {
            // The inner block ends the painter before the canvas is read.
            QPainter painter(&canvas);
            background.Draw(painter, Step, c.client, Everywhere, Qt::black);
        }
        EXPECT_EQ(FirstMismatch(canvas, c.covered, tile), "");
    }
}

// A window that paints the background the way the main window does: Qt lays no ground first.
class Host : public QWidget {
  public:
    Host() {
        // A palette built from one colour uses it for the window role too, which paintEvent passes
        // on as the fallback.
        setPalette(QPalette(Cream));
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(688, 493);
    }
    TiledBackground background;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        background.Draw(painter, Step, size(), event->region(), palette().window());
    }
};

TEST(TiledBackground, CoversAWindowAndDecodesOnlyOnceAcrossRepaints) {
    Host host;
    const RgbImage tile = Decoded(testing::ReadFile(TILE_JPEG_PATH));
    EXPECT_EQ(host.background.DecodeCount(), 0) << "nothing decoded before the first paint";
    for (int paint = 0; paint < 20; ++paint) {
        // grab() runs paintEvent even though the host is never shown, so each round is a full
        // repaint.
        const QImage shot = host.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A screen scale other than 1 would give a larger shot, whose pixels could not be matched
        // one to one with the tile's.
        ASSERT_EQ(shot.size(), QSize(688, 493));
        EXPECT_EQ(FirstMismatch(shot, shot.size(), tile), "") << "paint " << paint;
    }
    EXPECT_EQ(host.background.DecodeCount(), 1);
}

TEST(TiledBackground, PaintsOnlyTheDirtyRegion) {
    const testing::Bytes jpeg = testing::Encode({.width = Step, .height = Step});
    const RgbImage tile = Decoded(jpeg);
    const QSize client(688, 493);
    const QRect window(QPoint(0, 0), client);
    struct Case {
        const char* name;
        QRegion dirty;
    };
    // The first region has a hole that must stay black. The labels' rectangles cross tile edges at
    // x 100 and 500 and at y 100. Pixel 687,492 must show 87,92 of its tile, and the empty region
    // must leave the whole canvas black.
    const std::vector<Case> cases = {
        {"the window around the colour square", QRegion(window) - QRegion(232, 144, 150, 150)},
        {"two labels' extents, across tile edges",
         QRegion(40, 64, 120, 21) + QRect(464, 64, 62, 40)},
        {"the first line of the second row", QRegion(0, 100, 688, 1)},
        {"one pixel in the last, partial row and column", QRegion(687, 492, 1, 1)},
        {"reaching out of the window", QRegion(600, 400, 200, 200)},
        {"nothing", QRegion()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiledBackground background(ToQByteArray(jpeg));
        QImage canvas = Canvas({800, 600}, Qt::black);
        {
            QPainter painter(&canvas);
            // Stands in for the window's edge, past which whole tiles may run. It does not include
            // the dirty region, so keeping to that is left to Draw.
            painter.setClipRect(window);
            background.Draw(painter, Step, client, c.dirty, Cream);
        }
        EXPECT_EQ(FirstMismatch(canvas, client, tile, Qt::black, c.dirty), "");
    }
}

TEST(TiledBackground, FillsTheClientAreaWithTheFallbackWhenThereIsNothingToTile) {
    const QByteArray tile = ToQByteArray(testing::ReadFile(TILE_JPEG_PATH));
    struct Case {
        const char* name;
        QByteArray jpeg;
        int step;
    };
    const std::vector<Case> cases = {
        {"not a picture", QByteArray("not a picture"), Step},
        {"truncated picture", tile.left(tile.size() / 2), Step},
        {"no step", tile, 0},
    };
    const QSize client(688, 493);
    QImage expected = Canvas({800, 600}, Qt::black);
    // Unlike tiles, the fallback stops exactly at the client's edge, and the canvas beyond stays
    // black. The temporary painter ends with this statement, so the picture is complete before it
    // is compared.
    QPainter(&expected).fillRect(QRect(QPoint(0, 0), client), Cream);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiledBackground background(c.jpeg);
        for (int paint = 0; paint < 3; ++paint) {
            QImage canvas = Canvas({800, 600}, Qt::black);
            {
                QPainter painter(&canvas);
                background.Draw(painter, c.step, client, Everywhere, Cream);
            }
            EXPECT_TRUE(canvas == expected) << "paint " << paint;
        }
        // A failed decode counts as one and is not tried again on the next two paints. The case
        // with step 0 has a good picture, which is also decoded once though it cannot be tiled.
        EXPECT_EQ(background.DecodeCount(), 1) << "decoded once at most";
    }
}

} // namespace
} // namespace pintaro
