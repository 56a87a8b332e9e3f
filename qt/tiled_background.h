// Covers the window with copies of the stucco tile, decoded from its JPEG the first time it is
// drawn.
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>

#include <optional>

class QBrush;
class QPainter;
class QRect;
class QRegion;

namespace pintaro {

class TiledBackground {
  public:
    // The tile carried inside the program.
    TiledBackground();
    // Any other JPEG picture, such as a damaged one.
    explicit TiledBackground(QByteArray jpeg);

    // Tiles the client area with the picture at `step` pixels apart, columns outer and rows inner,
    // from 0 to the client size divided by the step, both bounds included, painting only what
    // lies in `dirty`. With no picture to tile (it cannot be decoded, or there is no step) fills
    // the client area's part of `dirty` with `fallback` instead: either way every pixel of it is
    // painted.
    void Draw(QPainter& painter, int step, QSize clientSize, const QRegion& dirty,
              const QBrush& fallback);

    // How many times the JPEG was decoded: once at most, at the first draw.
    [[nodiscard]] int DecodeCount() const { return decodeCount_; }

  private:
    // One row of tiles, as wide as the columns reach: a client `width` wide at `step` apart.
    struct Row {
        int step = 0;
        int width = 0;
        QPixmap pixels;
    };

    const QPixmap& Tile();
    const QPixmap& TileRow(int step, int width);
    void DrawRows(QPainter& painter, int step, QSize clientSize, const QRect& area);

    QByteArray jpeg_;
    // Empty until the first draw; a null pixmap once decoding has failed.
    std::optional<QPixmap> tile_;
    Row row_;
    int decodeCount_ = 0;
};

} // namespace pintaro
