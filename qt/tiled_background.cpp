// Decoding the tile once, laying one row of tiles from it and repeating that row down the window.
#include "qt/tiled_background.h"

#include "picture/jpeg_decoder.h"
#include "picture/tiling.h"
#include "resources/tile_jpeg.h"

#include <QImage>
#include <QPainter>

#include <cstring>
#include <span>
#include <utility>
#include <vector>

namespace pintaro {
namespace {

QPixmap ToPixmap(const RgbImage& rgb) {
    QImage image(rgb.width, rgb.height, QImage::Format_RGB888);
    const auto rowBytes = static_cast<std::size_t>(rgb.width) * 3;
    for (int y = 0; y < rgb.height; ++y) {
        std::memcpy(image.scanLine(y), rgb.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    rowBytes);
    }
    // Converted once to the screen's format here rather than on each of the draws.
    return QPixmap::fromImage(std::move(image));
}

QPixmap Decode(const QByteArray& jpeg) {
    const std::span bytes(reinterpret_cast<const unsigned char*>(jpeg.constData()),
                          static_cast<std::size_t>(jpeg.size()));
    const std::optional<RgbImage> rgb = DecodeJpeg(bytes);
    return rgb ? ToPixmap(*rgb) : QPixmap();
}

} // namespace

// Shares the bytes the program carries rather than copying them.
TiledBackground::TiledBackground()
    : TiledBackground(QByteArray::fromRawData(reinterpret_cast<const char*>(TileJpeg().data()),
                                              static_cast<qsizetype>(TileJpeg().size()))) {}

TiledBackground::TiledBackground(QByteArray jpeg) : jpeg_(std::move(jpeg)) {}

const QPixmap& TiledBackground::Tile() {
    if (!tile_) {
        tile_ = Decode(jpeg_);
        ++decodeCount_;
    }
    return *tile_;
}

const QPixmap& TiledBackground::TileRow(int step, int width) {
    if (row_.step != step || row_.width != width) {
        const QPixmap& tile = Tile();
        // The tiles of the first row, as far as the columns reach.
        const std::vector<TilePlace> places =
            TilesCovering({0, 0, width + step, 1}, step, width, 0);
        row_ = {step, width, QPixmap(places.back().left + tile.width(), tile.height())};
        QPainter painter(&row_.pixels);
        for (const TilePlace& place : places) {
            painter.drawPixmap(place.left, place.top, tile);
        }
    }
    return row_.pixels;
}

void TiledBackground::DrawRows(QPainter& painter, int step, QSize clientSize, const QRect& area) {
    const QPixmap& row = TileRow(step, clientSize.width());
    // The rows are those of the first column's tiles that the area's rows meet.
    const PixelRect firstColumn{0, area.top(), 1, area.bottom() + 1};
    for (const TilePlace& place :
         TilesCovering(firstColumn, step, clientSize.width(), clientSize.height())) {
        painter.drawPixmap(0, place.top, row);
    }
}

void TiledBackground::Draw(QPainter& painter, int step, QSize clientSize, const QRegion& dirty,
                           const QBrush& fallback) {
    const bool tiled = !Tile().isNull() && step > 0;
    // Qt copies a picture a whole row at a time only inside a rectangular clip; inside any other
    // shape, such as the window around the colour square, it goes span by span, more than ten
    // times slower. So a region is painted one rectangle at a time.
    for (const QRect& area : dirty) {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
        if (tiled) {
            DrawRows(painter, step, clientSize, area);
        } else {
            painter.fillRect(area & QRect(QPoint(0, 0), clientSize), fallback);
        }
        painter.restore();
    }
}

} // namespace pintaro
