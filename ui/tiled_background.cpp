// Decoding the tile once into a pixmap and repeating it across the window.
#include "ui/tiled_background.h"

#include "resources/background_tile.h"
#include "ui/jpeg_decoder.h"

#include <QImage>
#include <QPainter>

#include <cstring>
#include <span>
#include <utility>

namespace pintaro {
namespace {

QPixmap ToPixmap(const RgbImage& rgb) {
    QImage image(rgb.width, rgb.height, QImage::Format_RGB888);
    const auto rowBytes = static_cast<std::size_t>(rgb.width) * 3;
    // Row by row, because QImage pads each scan line to a multiple of 4 bytes while the decoded
    // rows are packed: at width 101, 303 bytes against 304.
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

TiledBackground::TiledBackground() : TiledBackground(BackgroundTileJpeg()) {}

TiledBackground::TiledBackground(QByteArray jpeg) : jpeg_(std::move(jpeg)) {}

const QPixmap& TiledBackground::Tile() {
    // A failed decode is stored too, as a null pixmap, so it is not tried again on each draw.
    if (!tile_) {
        tile_ = Decode(jpeg_);
        ++decodeCount_;
    }
    return *tile_;
}

void TiledBackground::Draw(QPainter& painter, int step, QSize clientSize, const QBrush& fallback) {
    const QPixmap& tile = Tile();
    // Besides catching a tile that did not decode, this keeps a zero step from reaching the
    // divisions below.
    if (tile.isNull() || step <= 0) {
        painter.fillRect(QRect(QPoint(0, 0), clientSize), fallback);
        return;
    }
    // Counting up to and including the quotient covers the partly visible last column: width 250
    // at step 100 draws at 0, 100 and 200. An exact 200 also draws at 200, just outside.
    for (int a = 0; a <= clientSize.width() / step; ++a) {
        for (int b = 0; b <= clientSize.height() / step; ++b) {
            painter.drawPixmap(a * step, b * step, tile);
        }
    }
}

} // namespace pintaro
