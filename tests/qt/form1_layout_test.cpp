// The window at rest: its own properties, and each control where, how and in what order it is made.
#include "game/form1_layout.h"
#include "tests/qt/form_fixture.h"

#include <QAccessible>
#include <QFontInfo>
#include <QScreen>
#include <QTimer>

#include <cstdlib>

namespace pintaro::testing {
namespace {

// The faces this machine has in place of the ones the window asks for.
QString InstalledFace(std::string_view face) {
    // Any face other than ComicSansFace is expected to resolve to Liberation Sans, so the font
    // check in controls depends on the fonts installed.
    return face == ComicSansFace ? "Comic Neue" : "Liberation Sans";
}

} // namespace

class Form1Layout : public QObject, FormFixture {
    Q_OBJECT

  private slots:
    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    void windowIsFixedCentredCreamAndTitled() {
        QCOMPARE(Form1->windowTitle(), Utf8(ApplicationTitle));
        // Equal minimum and maximum sizes are what keep the window from being resized; the current
        // size alone would not show it.
        QCOMPARE(Form1->size(), QSize(ClientWidth, ClientHeight));
        QCOMPARE(Form1->minimumSize(), QSize(ClientWidth, ClientHeight));
        QCOMPARE(Form1->maximumSize(), QSize(ClientWidth, ClientHeight));
        const Qt::WindowFlags flags = Form1->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(Form1->palette().color(QPalette::Window),
                 QColor(RedOf(Cream), GreenOf(Cream), BlueOf(Cream)));

        // Centred to the pixel; an odd difference leaves half a pixel to one side.
        const QRect screen = Form1->screen()->availableGeometry();
        // The frame includes the title bar and borders, and the available geometry leaves out
        // panels and docks, so it is the whole visible window that is centred in the usable area.
        const QRect frame = Form1->frameGeometry();
        // Both centres are doubled to stay in whole numbers. On a screen 1921 wide starting at 0,
        // a frame 688 wide may stand at 616 (1232 + 688 - 1921 = -1) or 617 (1), but 615 gives -3
        // and fails.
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
            // The square and the picture show no text: checked on their own below.
            const ControlLayout& layout = Form1Controls.at(i);
            // squareAndPictureStartHidden skips by the same condition reversed, so each control in
            // the table is covered by one of the two tests.
            if (layout.font) {
                QTest::newRow(std::string(layout.name).c_str()) << static_cast<int>(i);
            }
        }
    }

    void controls() {
        QFETCH(int, control);
        const ControlLayout& fact = Form1Controls.at(static_cast<std::size_t>(control));
        const QString text = Utf8(fact.caption);
        QWidget& widget = Named(std::string(fact.name).c_str());

        if (fact.kind == ControlKind::Label) {
            // Only a label's position comes from the table: its size follows its text, while a
            // button has to match its whole rectangle.
            QCOMPARE(widget.pos(), QPoint(fact.bounds.left, fact.bounds.top));
            // A label with no text yet is sized when it first gets some (the play tests).
            if (!text.isEmpty()) {
                QCOMPARE(widget.size(), widget.sizeHint());
            }
            // A label that filled its own background would cover the window's tiles with a plain
            // box.
            QVERIFY(!widget.autoFillBackground());
        } else {
            QCOMPARE(widget.geometry(), QtRect(fact.bounds));
        }
        // The cast gives null for any other class. A failed QCOMPARE leaves the test, so the two
        // kind checks must come before the text is read through whichever pointer is set.
        const auto* label = qobject_cast<QLabel*>(&widget);
        const auto* button = qobject_cast<QPushButton*>(&widget);
        QCOMPARE(label != nullptr, fact.kind == ControlKind::Label);
        QCOMPARE(button != nullptr, fact.kind == ControlKind::Button);
        QCOMPARE(label != nullptr ? label->text() : button->text(), text);
        // The font's family is the name that was asked for; QFontInfo tells which face is really
        // used in its place.
        QCOMPARE(widget.font().family(), Utf8(fact.font->face));
        QCOMPARE(QFontInfo(widget.font()).family(), InstalledFace(fact.font->face));
        QCOMPARE(widget.font().pixelSize(), fact.font->pixelSize);
        QCOMPARE(widget.font().bold(), fact.font->bold);
        // A control with no colour of its own is expected to keep the application's button text
        // colour. Labels draw with the WindowText role and buttons with ButtonText, so the role
        // read below follows the kind.
        const QColor textColor =
            fact.textColor
                ? QColor(RedOf(*fact.textColor), GreenOf(*fact.textColor), BlueOf(*fact.textColor))
                : QApplication::palette().color(QPalette::ButtonText);
        QCOMPARE(
            widget.palette().color(label != nullptr ? QPalette::WindowText : QPalette::ButtonText),
            textColor);
        QCOMPARE(widget.isVisible(), fact.ShownAtStart());
        const qsizetype position = TabStops().indexOf(&widget);
        // The list counts from 0 and tabOrder from 1, so the first stop, at index 0, compares as
        // 1. A control outside the list gives -1, which is what the table side gives when tabStop
        // is false.
        QCOMPARE(position < 0 ? -1 : position + 1, fact.tabStop ? *fact.tabOrder : -1);
        if (button != nullptr) {
            QVERIFY(button->isEnabled());
        }

        // Screen readers read the control as its text.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
        // Checked first, since the role and name are read through this pointer.
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(),
                 label != nullptr ? QAccessible::StaticText : QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), text);
    }

    void squareAndPictureStartHidden() {
        for (const ControlLayout& fact : Form1Controls) {
            if (fact.font) {
                continue;
            }
            QWidget& control = Named(std::string(fact.name).c_str());
            QCOMPARE(control.geometry(), QtRect(fact.bounds));
            QCOMPARE(control.isVisible(), fact.ShownAtStart());
            // The square is reached by the arrow keys alone, and the picture never.
            QCOMPARE(control.focusPolicy(), Qt::NoFocus);
        }
    }

    void controlsAreMadeAndStackedInOrder() {
        QStringList names;
        // Qt keeps child widgets in stacking order, bottom first, and a new one goes on top, so
        // this one list shows both orders. Children that are not widgets, such as timers, have no
        // place in the stack.
        for (QObject* child : Form1->children()) {
            if (child->isWidgetType()) {
                names << child->objectName();
            }
        }
        QStringList expected;
        for (const ControlLayout& fact : Form1Controls) {
            expected << Utf8(fact.name);
        }
        // Comparing whole lists also catches a control that is missing, extra or misnamed.
        QCOMPARE(names, expected);
    }

    void timerWakesOnceAtATimePreciselyAndStartsOff() {
        const auto& timer = Named<QTimer>("Timer1");
        // Qt's default coarse timer may be off by about 5 percent, some 50 ms in a second.
        QCOMPARE(timer.timerType(), Qt::PreciseTimer);
        // A single-shot timer stops after each wake-up and has to be started again, so each wait
        // can be given its own length.
        QVERIFY(timer.isSingleShot());
        QVERIFY(!timer.isActive());
    }
};

} // namespace pintaro::testing

QTEST_MAIN(pintaro::testing::Form1Layout)
#include "form1_layout_test.moc"
