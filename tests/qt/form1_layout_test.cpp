// The window at rest: its own properties, and each control where, how and in what order it is made.
#include "tests/form1_layout.h"
#include "tests/qt/form_fixture.h"

#include <QAccessible>
#include <QFontInfo>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace pintaro::testing {
namespace {

// The faces this machine has in place of the ones the window asks for.
QString InstalledFace(const char* face) {
    return QString(face) == ComicSans ? "Comic Neue" : "Liberation Sans";
}

const ControlFact& Square() {
    return *std::find_if(Form1Controls.begin(), Form1Controls.end(),
                         [](const ControlFact& fact) { return fact.kind == ControlKind::Panel; });
}

} // namespace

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
        QTest::addColumn<int>("control");
        for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
            // The square shows no text and takes no focus: checked on its own below.
            if (Form1Controls.at(i).kind != ControlKind::Panel) {
                QTest::newRow(NameOf(Form1Controls.at(i)).c_str()) << static_cast<int>(i);
            }
        }
    }

    void controls() {
        QFETCH(int, control);
        const ControlFact& fact = Form1Controls.at(static_cast<std::size_t>(control));
        const QString text = QString::fromUtf8(fact.text);
        QWidget& widget = Named(NameOf(fact).c_str());

        if (fact.width == 0) {
            QCOMPARE(widget.pos(), QPoint(fact.left, fact.top));
            // A label with no text yet is sized when it first gets some (the play tests).
            if (!text.isEmpty()) {
                QCOMPARE(widget.size(), widget.sizeHint());
            }
            QVERIFY(!widget.autoFillBackground());
        } else {
            QCOMPARE(widget.geometry(), QRect(fact.left, fact.top, fact.width, fact.height));
        }
        const auto* label = qobject_cast<QLabel*>(&widget);
        const auto* button = qobject_cast<QPushButton*>(&widget);
        QCOMPARE(label != nullptr, fact.kind == ControlKind::Label);
        QCOMPARE(button != nullptr, fact.kind == ControlKind::Button);
        QCOMPARE(label != nullptr ? label->text() : button->text(), text);
        QCOMPARE(widget.font().family(), QString(fact.face));
        QCOMPARE(QFontInfo(widget.font()).family(), InstalledFace(fact.face));
        QCOMPARE(widget.font().pixelSize(), fact.pixelSize);
        QCOMPARE(widget.font().bold(), fact.bold);
        const QColor textColor =
            fact.textColor
                ? QColor(RedOf(*fact.textColor), GreenOf(*fact.textColor), BlueOf(*fact.textColor))
                : QApplication::palette().color(QPalette::ButtonText);
        QCOMPARE(
            widget.palette().color(label != nullptr ? QPalette::WindowText : QPalette::ButtonText),
            textColor);
        QCOMPARE(widget.isVisible(), fact.shownAtStart);
        const qsizetype position = TabStops().indexOf(&widget);
        QCOMPARE(position < 0 ? -1 : position + 1, fact.tabStop.value_or(-1));
        if (button != nullptr) {
            QVERIFY(button->isEnabled());
        }

        // Screen readers read the control as its text.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(),
                 label != nullptr ? QAccessible::StaticText : QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), text);
    }

    void squareAndPictureStartHidden() {
        const ControlFact& fact = Square();
        QWidget& square = Named(NameOf(fact).c_str());
        QCOMPARE(square.geometry(), QRect(fact.left, fact.top, fact.width, fact.height));
        QCOMPARE(square.isVisible(), fact.shownAtStart);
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
        QStringList expected;
        for (const ControlFact& fact : Form1Controls) {
            expected << QString::fromStdString(NameOf(fact));
        }
        // The picture is a control of its own here, made right after the instructions.
        expected.insert(1, "Image1");
        QCOMPARE(names, expected);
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
