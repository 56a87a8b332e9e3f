// Records what a widget is asked to repaint, as its paint events' regions.
#pragma once

#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace pintaro::testing {

class PaintRegions : public QObject {
  public:
    explicit PaintRegions(QWidget& widget) { widget.installEventFilter(this); }

    [[nodiscard]] const QRegion& Painted() const { return painted_; }
    void Clear() { painted_ = QRegion(); }

    // The number of pixels in a region, each counted once.
    static qint64 Area(const QRegion& region) {
        qint64 area = 0;
        for (const QRect& rect : region) {
            area += static_cast<qint64>(rect.width()) * rect.height();
        }
        return area;
    }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted_ += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

  private:
    QRegion painted_;
};

} // namespace pintaro::testing
