// The colour square, painted here rather than by the style so that it looks the same everywhere.
#include "qt/color_square.h"

#include "game/form1_layout.h"

#include <QPainter>

namespace pintaro {

ColorSquare::ColorSquare(QWidget* parent)
    : QWidget(parent), color_(palette().color(QPalette::Button)) {
    // Every pixel is ours, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorSquare::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void ColorSquare::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    QRect ring = rect();
    for (int i = 0; i < BevelWidth; ++i) {
        // The shadow owns the two corners where light and shadow meet, as on a raised edge.
        painter.fillRect(ring.left(), ring.top(), ring.width() - 1, 1, light);
        painter.fillRect(ring.left(), ring.top(), 1, ring.height() - 1, light);
        painter.fillRect(ring.right(), ring.top(), 1, ring.height(), dark);
        painter.fillRect(ring.left(), ring.bottom(), ring.width(), 1, dark);
        ring.adjust(1, 1, -1, -1);
    }
    painter.fillRect(ring, color_);
}

} // namespace pintaro
