// The stucco background on the real window: tiles everywhere no control covers, and no trace of a
// label's old text once it shrinks.
#include "picture/jpeg_decoder.h"
#include "resources/tile_jpeg.h"
#include "tests/qt/form_fixture.h"

#include <QImage>
#include <QScreen>

namespace pintaro::testing {

class Form1Background : public QObject, FormFixture {
    Q_OBJECT

  private:
    static constexpr int Step = 100;

    // What the window shows on screen: the content it last flushed, not a fresh rendering, so that
    // a repaint that was missed shows up as stale pixels.
    static QImage OnScreen() {
        QCoreApplication::processEvents();
        return Form1->screen()
            ->grabWindow(Form1->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    static QRegion VisibleControls() {
        QRegion covered;
        for (const QWidget* child : Form1->findChildren<QWidget*>()) {
            if (child->isVisible()) {
                covered += child->geometry();
            }
        }
        return covered;
    }

    // The first pixel of `area` that is not the tile repeated from the window's corner, or (-1,
    // -1).
    QPoint FirstNonTilePixel(const QImage& window, const QRegion& area) const {
        for (const QRect& rect : area) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    const auto at = (static_cast<std::size_t>(y % Step) * Step + x % Step) * 3;
                    const QRgb want =
                        qRgb(tile_.pixels.at(at), tile_.pixels.at(at + 1), tile_.pixels.at(at + 2));
                    if (window.pixel(x, y) != want) {
                        return {x, y};
                    }
                }
            }
        }
        return {-1, -1};
    }

    RgbImage tile_;

  private slots:
    void initTestCase() {
        std::optional<RgbImage> tile = DecodeJpeg(TileJpeg());
        QVERIFY(tile.has_value());
        QCOMPARE(tile->width, Step);
        tile_ = std::move(*tile);
    }
    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    void tilesCoverAllButTheControls() {
        const QImage window = OnScreen();
        QCOMPARE(window.size(), QSize(ClientWidth, ClientHeight));
        // Beyond the controls lie the last, partial column (600 to 687) and row (400 to 492).
        const QRegion background = QRegion(window.rect()) - VisibleControls();
        QVERIFY(background.contains(QRect(660, 476, 28, 17)));
        QCOMPARE(FirstNonTilePixel(window, background), QPoint(-1, -1));
    }

    void shrinkingLabelsLeaveNoTrace_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("longText");
        QTest::addColumn<QString>("shortText");
        QTest::newRow("score") << "Label2"
                               << "Score : -1234567 Pts"
                               << "Score : 0 Pts";
        QTest::newRow("seconds") << "Label3"
                                 << "100"
                                 << "9";
    }
    void shrinkingLabelsLeaveNoTrace() {
        QFETCH(QString, label);
        QFETCH(QString, longText);
        QFETCH(QString, shortText);
        const Control control = label == "Label2" ? Control::Label2 : Control::Label3;
        QLabel& shown = Label(label.toLatin1().constData());

        Form1->SetText(IndexOf(control), longText.toStdString());
        Form1->Show(IndexOf(control));
        OnScreen();
        const QRect wide = shown.geometry();
        Form1->SetText(IndexOf(control), shortText.toStdString());
        const QRect narrow = shown.geometry();
        QVERIFY(narrow.width() < wide.width());

        const QRegion uncovered = QRegion(wide) - narrow - VisibleControls();
        QVERIFY(!uncovered.isEmpty());
        QCOMPARE(FirstNonTilePixel(OnScreen(), uncovered), QPoint(-1, -1));
    }
};

} // namespace pintaro::testing

QTEST_MAIN(pintaro::testing::Form1Background)
#include "form1_background_test.moc"
