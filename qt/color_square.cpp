// The colour square, painted here rather than by the style so that it looks the same everywhere.
#include "qt/color_square.h"

#include "game/form1_layout.h"
#include "picture/bevel.h"

#include <QPainter>

namespace pintaro {
namespace {

QRect QtRect(const PixelRect& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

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
    const Bevel bevel = RaisedBevel(width(), height(), BevelWidth);
    for (const BevelBand& band : bevel.bands) {
        painter.fillRect(QtRect(band.area), band.shade == BevelShade::Light ? light : dark);
    }
    painter.fillRect(QtRect(bevel.face), color_);
}

} // namespace pintaro
