// The keyboard: where the focus starts and goes, and which keys click.
#include "tests/qt/form_fixture.h"

namespace pintaro::testing {

class Form1Keyboard : public QObject, FormFixture {
    Q_OBJECT

  private slots:
    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    void focusStartsOnNegroAndSpaceAnswersIt() {
        QCOMPARE(FocusName(), QString("Button1"));
        BoxScript script;
        script.OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Return); })
            .OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Return); });
        // Before any game black is the colour to name; a right answer moves on to another.
        Press(Qt::Key_Space);
        Press(Qt::Key_Space);
        QVERIFY(script.Finished());
        QCOMPARE(script.Texts(), QStringList({"Juste !", "Faux !"}));
        QCOMPARE(FocusName(), QString("Button1"));
    }

    void focusMoves_data() {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");

        QTest::newRow("Tab to the next button")
            << false << "Button1" << int(Qt::Key_Tab) << "Button2";
        QTest::newRow("Tab from Marrón to the start button")
            << false << "Button10" << int(Qt::Key_Tab) << "Button11";
        QTest::newRow("Tab from the start button to Verde")
            << false << "Button11" << int(Qt::Key_Tab) << "Button12";
        QTest::newRow("Tab wraps round") << false << "Button12" << int(Qt::Key_Tab) << "Button1";
        QTest::newRow("Backtab wraps round")
            << false << "Button1" << int(Qt::Key_Backtab) << "Button12";
        QTest::newRow("Right to the next") << false << "Button1" << int(Qt::Key_Right) << "Button2";
        QTest::newRow("Down to the next") << false << "Button10" << int(Qt::Key_Down) << "Button11";
        QTest::newRow("Left to the previous")
            << false << "Button12" << int(Qt::Key_Left) << "Button11";
        QTest::newRow("Up wraps round, the square hidden")
            << false << "Button1" << int(Qt::Key_Up) << "Button12";
        QTest::newRow("Right wraps round, the square hidden")
            << false << "Button12" << int(Qt::Key_Right) << "Button1";

        QTest::newRow("in play, Tab passes the hidden start button")
            << true << "Button10" << int(Qt::Key_Tab) << "Button12";
        QTest::newRow("in play, Tab passes over the square")
            << true << "Button12" << int(Qt::Key_Tab) << "Button1";
        QTest::newRow("in play, Backtab passes over the square")
            << true << "Button1" << int(Qt::Key_Backtab) << "Button12";
        QTest::newRow("in play, Down passes the hidden start button")
            << true << "Button10" << int(Qt::Key_Down) << "Button12";
        QTest::newRow("in play, Right reaches the square")
            << true << "Button12" << int(Qt::Key_Right) << "Panel1";
        QTest::newRow("in play, Left reaches the square")
            << true << "Button1" << int(Qt::Key_Left) << "Panel1";
        QTest::newRow("in play, Down leaves the square")
            << true << "Panel1" << int(Qt::Key_Down) << "Button1";
        QTest::newRow("in play, Up leaves the square")
            << true << "Panel1" << int(Qt::Key_Up) << "Button12";
        QTest::newRow("in play, Tab leaves the square")
            << true << "Panel1" << int(Qt::Key_Tab) << "Button1";
    }

    void focusMoves() {
        QFETCH(bool, playing);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        if (playing) {
            Click(Button("Button11"));
            QVERIFY(Named("Panel1").isVisible());
        }
        Named(qPrintable(from)).setFocus();
        QCOMPARE(FocusName(), from);
        Press(static_cast<Qt::Key>(key));
        QCOMPARE(FocusName(), to);
    }

    void focusedButtonCarriesTheDefaultFrame() {
        QVERIFY(Button("Button1").isDefault());
        Press(Qt::Key_Tab);
        QVERIFY(!Button("Button1").isDefault());
        QVERIFY(Button("Button2").isDefault());
    }

    void enterClicksOnlyWithoutShiftCtrlOrAlt_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("clicks");

        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
        QTest::newRow("Shift+Return")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Return")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("Alt+Return")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
        QTest::newRow("Ctrl+keypad Enter")
            << int(Qt::Key_Enter) << (Qt::ControlModifier | Qt::KeypadModifier) << false;
    }

    void enterClicksOnlyWithoutShiftCtrlOrAlt() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, clicks);
        // Boxes nobody waits for are recorded and dismissed.
        BoxScript script;
        Press(static_cast<Qt::Key>(key), modifiers);
        QCOMPARE(script.Texts(), clicks ? QStringList("Juste !") : QStringList());
    }

    void startFromTheKeyboardLeavesTheFocusToTheWindow() {
        Button("Button11").setFocus();
        Press(Qt::Key_Space);
        QVERIFY(Named("Panel1").isVisible());
        QCOMPARE(QApplication::focusWidget(), Form1);

        BoxScript script;
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Right,
                                  Qt::Key_Left, Qt::Key_Down, Qt::Key_Up}) {
            Press(key);
            QCOMPARE(QApplication::focusWidget(), Form1);
        }
        QCOMPARE(script.Texts(), QStringList());

        Press(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("Button1"));
    }

    void squareHiddenAtTheEndWithTheFocusLeavesItToTheWindow() {
        Click(Button("Button11"));
        Press(Qt::Key_Tab);
        Press(Qt::Key_Left);
        QCOMPARE(FocusName(), QString("Panel1"));
        BoxScript script;
        script.OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Return); });
        Named<QTimer>("Timer1").setInterval(1);
        QTRY_VERIFY(script.Finished());
        QTRY_VERIFY(Button("Button11").isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), Form1);
        Press(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("Button1"));
    }

    void clickAfterAKeyboardStartTakesTheFocusBack() {
        Button("Button11").setFocus();
        Press(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Form1);
        BoxScript script;
        script.OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Escape); });
        Click(Button("Button3"));
        QVERIFY(script.Finished());
        QCOMPARE(FocusName(), QString("Button3"));
    }
};

} // namespace pintaro::testing

QTEST_MAIN(pintaro::testing::Form1Keyboard)
#include "form1_keyboard_test.moc"
