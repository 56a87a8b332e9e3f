// The window at rest: its own properties, and each control where, how and in what order it is made.
#include "tests/qt/form_fixture.h"

#include <QAccessible>
#include <QFontInfo>
#include <QScreen>
#include <QTimer>

namespace pintaro::testing {

class Form1Layout : public QObject, FormFixture {
    Q_OBJECT

  private slots:
    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    void windowIsFixedCentredCreamAndTitled() {
        QCOMPARE(Form1->windowTitle(), QString("Pintaro"));
        QCOMPARE(Form1->size(), QSize(688, 493));
        QCOMPARE(Form1->minimumSize(), QSize(688, 493));
        QCOMPARE(Form1->maximumSize(), QSize(688, 493));
        const Qt::WindowFlags flags = Form1->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(Form1->palette().color(QPalette::Window), QColor(255, 251, 240));

        // Centred to the pixel; an odd difference leaves half a pixel to one side.
        const QRect screen = Form1->screen()->availableGeometry();
        const QRect frame = Form1->frameGeometry();
        QVERIFY2(
            std::abs(2 * frame.left() + frame.width() - 2 * screen.left() - screen.width()) <= 1 &&
                std::abs(2 * frame.top() + frame.height() - 2 * screen.top() - screen.height()) <=
                    1,
            qPrintable(QString("window at %1,%2 on a %3x%4 screen")
                           .arg(frame.left())
                           .arg(frame.top())
                           .arg(screen.width())
                           .arg(screen.height())));
    }

    void controls_data() {
        QTest::addColumn<QRect>("geometry");
        // Labels size themselves to their text from the top-left corner.
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("installedFamily");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("textColor");
        QTest::addColumn<bool>("visible");
        // Position among the tab stops, from 1; -1 for none.
        QTest::addColumn<int>("tabStop");

        const QString comic = "Comic Sans MS";
        const QString comicNeue = "Comic Neue";
        const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
        QTest::newRow("Label1")
            << QRect(32, 8, 586, 21) << true
            << QString("Clique le plus vite sur le bouton correspondant à la couleur du carré au "
                       "centre !")
            << comic << comicNeue << 15 << true << QColor(Qt::black) << true << -1;
        QTest::newRow("Label2") << QRect(40, 64, 46, 21) << true << QString() << comic << comicNeue
                                << 15 << true << QColor(Qt::black) << false << -1;
        QTest::newRow("Label3") << QRect(464, 64, 62, 24) << true << QString() << "Arial"
                                << "Liberation Sans" << 20 << true << QColor(255, 0, 0) << false
                                << -1;
        const QStringList colorButtons = {"Button1", "Button2",  "Button3", "Button4",
                                          "Button5", "Button6",  "Button7", "Button8",
                                          "Button9", "Button10", "Button12"};
        const QStringList captions = {"Negro", "Blanco",  "Rojo", "Rosa",   "Amarillo", "Naranja",
                                      "Azul",  "Violeta", "Gris", "Marrón", "Verde"};
        for (int i = 0; i < colorButtons.size(); ++i) {
            const int tabStop = i < 10 ? i + 1 : 12;
            QTest::newRow(qPrintable(colorButtons.at(i)))
                << QRect(568, 40 + 40 * i, 85, 35) << false << captions.at(i) << comic << comicNeue
                << 19 << false << buttonText << true << tabStop;
        }
        QTest::newRow("Button11") << QRect(248, 216, 169, 57) << false << "Commencer !" << comic
                                  << comicNeue << 21 << false << buttonText << true << 11;
    }

    void controls() {
        QFETCH(QRect, geometry);
        QFETCH(bool, autoSize);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(QString, installedFamily);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QColor, textColor);
        QFETCH(bool, visible);
        QFETCH(int, tabStop);
        const QByteArray name = QTest::currentDataTag();
        QWidget& control = Named(name.constData());

        if (autoSize) {
            QCOMPARE(control.pos(), geometry.topLeft());
            // A label with no text yet is sized when it first gets some (the play tests).
            if (!text.isEmpty()) {
                QCOMPARE(control.size(), control.sizeHint());
            }
            QVERIFY(!control.autoFillBackground());
        } else {
            QCOMPARE(control.geometry(), geometry);
        }
        const auto* label = qobject_cast<QLabel*>(&control);
        const auto* button = qobject_cast<QPushButton*>(&control);
        QCOMPARE(label != nullptr ? label->text() : button->text(), text);
        QCOMPARE(control.font().family(), family);
        QCOMPARE(QFontInfo(control.font()).family(), installedFamily);
        QCOMPARE(control.font().pixelSize(), pixelSize);
        QCOMPARE(control.font().bold(), bold);
        QCOMPARE(
            control.palette().color(label != nullptr ? QPalette::WindowText : QPalette::ButtonText),
            textColor);
        QCOMPARE(control.isVisible(), visible);
        const qsizetype position = TabStops().indexOf(&control);
        QCOMPARE(position < 0 ? -1 : position + 1, tabStop);
        if (button != nullptr) {
            QVERIFY(button->isEnabled());
        }

        // Screen readers read the control as its text.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(),
                 label != nullptr ? QAccessible::StaticText : QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), text);
    }

    void squareAndPictureStartHidden() {
        QWidget& square = Named("Panel1");
        QCOMPARE(square.geometry(), QRect(232, 144, 150, 150));
        QVERIFY(!square.isVisible());
        QCOMPARE(square.focusPolicy(), Qt::NoFocus);
        QWidget& picture = Named("Image1");
        QCOMPARE(picture.geometry(), QRect(112, 216, 100, 100));
        QVERIFY(!picture.isVisible());
    }

    void controlsAreMadeAndStackedInOrder() {
        QStringList names;
        for (QObject* child : Form1->children()) {
            if (child->isWidgetType()) {
                names << child->objectName();
            }
        }
        QCOMPARE(names,
                 QStringList({"Label1", "Image1", "Label2", "Label3", "Panel1", "Button1",
                              "Button2", "Button3", "Button4", "Button5", "Button6", "Button7",
                              "Button8", "Button9", "Button10", "Button11", "Button12"}));
    }

    void timerTicksEverySecondWithoutDrift() {
        const auto& timer = Named<QTimer>("Timer1");
        QCOMPARE(timer.interval(), 1000);
        QCOMPARE(timer.timerType(), Qt::PreciseTimer);
        QVERIFY(!timer.isSingleShot());
        QVERIFY(!timer.isActive());
    }
};

} // namespace pintaro::testing

QTEST_MAIN(pintaro::testing::Form1Layout)
#include "form1_layout_test.moc"
