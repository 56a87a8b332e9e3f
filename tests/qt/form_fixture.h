// A fresh main window for each test, and ways to reach and drive its controls by name.
#pragma once

#include "game/colors.h"
#include "qt/form1.h"
#include "tests/fake_clock.h"
#include "tests/qt/box_script.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <chrono>
#include <cstdint>
#include <memory>

namespace pintaro::testing {

class FormFixture {
  public:
    // A window whose countdown reads the test's clock, which stands still until PassTime, and
    // whose colours are drawn from a fixed seed.
    template <typename Form = TForm1> void OpenForm(std::uint32_t seed = 1) {
        QApplication::setApplicationDisplayName(Utf8(ApplicationTitle));
        form_ = std::make_unique<Form>();
        session_ = std::make_unique<Session>(*form_, clock_, seed);
        form_->FormCreate(*session_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get(), EventCeilingMs));
    }
    void CloseForm() {
        form_.reset();
        session_.reset();
    }

    // The game the window shows.
    [[nodiscard]] const Session& Game() const { return *session_; }

    template <typename Widget = QWidget> Widget& Named(const char* name) const {
        auto* widget = Form1->findChild<Widget*>(name);
        if (widget == nullptr) {
            qFatal("no control %s", name);
        }
        return *widget;
    }
    QLabel& Label(const char* name) const { return Named<QLabel>(name); }
    QPushButton& Button(const char* name) const { return Named<QPushButton>(name); }

    // A mouse click through the window system, which modal boxes block.
    static void Click(const QWidget& control) {
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          control.mapTo(Form1, control.rect().center()));
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        testing::Press(*Form1, key, modifiers);
    }

    // The colour painted in the middle of the square.
    QColor SquareColor() const { return Named("Panel1").grab().toImage().pixelColor(75, 75); }
    // The button whose caption names the colour on the square, or null if no colour matches.
    QPushButton* RightButton() const {
        const QColor shown = SquareColor();
        for (QPushButton* button : Form1->findChildren<QPushButton*>()) {
            for (std::size_t i = 0; i < ColorValues.size(); ++i) {
                const ColorValue value = ColorValues.at(i);
                if (shown == QColor(RedOf(value), GreenOf(value), BlueOf(value)) &&
                    button->text() == QString::fromUtf8(ColorNames.at(i))) {
                    return button;
                }
            }
        }
        return nullptr;
    }
    QPushButton& WrongButton() const {
        QPushButton* right = RightButton();
        return right == &Button("Button1") ? Button("Button2") : Button("Button1");
    }

    // The object name of the widget with the keyboard focus.
    static QString FocusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus->objectName() : QString("(none)");
    }

    // The widgets Tab visits, in order, starting after the window itself.
    static QList<QWidget*> TabStops() {
        QList<QWidget*> stops;
        for (QWidget* widget = Form1->nextInFocusChain(); widget != Form1;
             widget = widget->nextInFocusChain()) {
            if ((widget->focusPolicy() & Qt::TabFocus) != 0) {
                stops << widget;
            }
        }
        return stops;
    }

    // The game's phase, as the controls and the timer show it.
    void ExpectPlaying(bool timerOn = true) const {
        QVERIFY(!Button("Button11").isVisible());
        QVERIFY(Named("Panel1").isVisible());
        QVERIFY(Label("Label2").isVisible());
        QVERIFY(Label("Label3").isVisible());
        QCOMPARE(Named<QTimer>("Timer1").isActive(), timerOn);
    }
    void ExpectIdle() const {
        QVERIFY(Button("Button11").isVisible());
        QVERIFY(!Named("Panel1").isVisible());
        QVERIFY(!Label("Label2").isVisible());
        QVERIFY(!Label("Label3").isVisible());
        QVERIFY(!Named<QTimer>("Timer1").isActive());
    }

    // Moves the clock on, and wakes Timer1 from the event loop as the system would once that
    // much time has passed, however long the program was frozen meanwhile.
    void PassTime(std::chrono::milliseconds time) {
        clock_.now += time;
        auto& timer = Named<QTimer>("Timer1");
        if (timer.isActive()) {
            QCoreApplication::postEvent(&timer, new QTimerEvent(timer.timerId()));
        }
    }

  private:
    FakeClock clock_;
    // Declared before the window, which goes first and takes its events with it.
    std::unique_ptr<Session> session_;
    std::unique_ptr<TForm1> form_;
};

} // namespace pintaro::testing
