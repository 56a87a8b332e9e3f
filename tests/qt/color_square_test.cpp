// The colour square's pixels: a five-pixel raised bevel around a face of the colour to name.
#include "qt/color_square.h"

#include <QTest>

namespace pintaro {

class ColorSquareTest : public QObject {
    Q_OBJECT

  private slots:
    void bevelAndFace_data() {
        QTest::addColumn<QColor>("face");
        QTest::newRow("black") << QColor(0, 0, 0);
        QTest::newRow("white") << QColor(255, 255, 255);
        QTest::newRow("brown") << QColor(153, 102, 0);
        QTest::newRow("silver") << QColor(192, 192, 192);
    }

    void bevelAndFace() {
        QFETCH(QColor, face);
        QWidget window;
        ColorSquare square(&window);
        square.setGeometry(10, 10, 150, 150);
        square.SetColor(face);
        const QImage image = square.grab().toImage();
        QCOMPARE(image.size(), QSize(150, 150));
        // As painted on a surface of 8 bits a channel.
        const QRgb light = square.palette().color(QPalette::Light).rgb();
        const QRgb dark = square.palette().color(QPalette::Dark).rgb();
        QVERIFY(light != dark);

        // Top and left sides of each of the five frames are lit, bottom and right in shadow;
        // the shadow has the corners where the two meet.
        struct Probe {
            int x, y;
            QRgb expected;
        };
        const Probe probes[] = {
            {0, 0, light},   {75, 0, light},   {148, 0, light},  {149, 0, dark},   {0, 75, light},
            {0, 148, light}, {0, 149, dark},   {149, 75, dark},  {75, 149, dark},  {149, 149, dark},
            {4, 4, light},   {75, 4, light},   {4, 75, light},   {144, 4, light},  {145, 4, dark},
            {145, 75, dark}, {75, 145, dark},  {4, 145, dark},   {145, 145, dark}, {2, 100, light},
            {100, 2, light}, {147, 100, dark}, {100, 147, dark},
        };
        for (const Probe& probe : probes) {
            QVERIFY2(image.pixel(probe.x, probe.y) == probe.expected,
                     qPrintable(QString("pixel %1,%2").arg(probe.x).arg(probe.y)));
        }
        // The face is the 140 x 140 inside, all of it.
        for (int y = 5; y < 145; ++y) {
            for (int x = 5; x < 145; ++x) {
                if (image.pixel(x, y) != face.rgb()) {
                    QFAIL(qPrintable(QString("face pixel %1,%2").arg(x).arg(y)));
                }
            }
        }
    }
};

} // namespace pintaro

QTEST_MAIN(pintaro::ColorSquareTest)
#include "color_square_test.moc"
