// The colour square: a raised bevel around a face filled with the colour to name.
#pragma once

#include <QColor>
#include <QWidget>

namespace pintaro {

class ColorSquare : public QWidget {
    Q_OBJECT

  public:
    explicit ColorSquare(QWidget* parent);

    void SetColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_;
};

} // namespace pintaro
