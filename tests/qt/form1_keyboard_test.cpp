// The keyboard: where the focus starts and goes, and which keys click.
#include "game/keyboard.h"
#include "game/rules.h"
#include "tests/keyboard_table.h"
#include "tests/qt/form_fixture.h"

#include <optional>
#include <utility>

namespace pintaro::testing {
namespace {

// The Qt key code of each key the window answers.
Qt::Key QtKeyOf(KeyCap cap) {
    // The switch has no default label, so a compiler that warns about unhandled enumerators points
    // at a KeyCap added later. Until it gets a case of its own, such a cap comes out as
    // Key_unknown.
    switch (cap) {
    case KeyCap::Tab:
        return Qt::Key_Tab;
    case KeyCap::Enter:
        return Qt::Key_Return;
    case KeyCap::Space:
        return Qt::Key_Space;
    case KeyCap::Left:
        return Qt::Key_Left;
    case KeyCap::Up:
        return Qt::Key_Up;
    case KeyCap::Right:
        return Qt::Key_Right;
    case KeyCap::Down:
        return Qt::Key_Down;
    }
    return Qt::Key_unknown;
}

// The flags start empty and each modifier is set on its own, so combinations carry over: shift and
// ctrl held give ShiftModifier and ControlModifier together. The table's system key is Qt's Alt.
Qt::KeyboardModifiers QtModifiers(Modifiers held) {
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, held.shift);
    modifiers.setFlag(Qt::ControlModifier, held.ctrl);
    modifiers.setFlag(Qt::AltModifier, held.system);
    return modifiers;
}

// The key as the keyboard sends it to Qt: Shift+Tab is Backtab.
std::pair<Qt::Key, Qt::KeyboardModifiers> QtKey(Key key) {
    // Only the keys that need a modifier are spelled out here; the rest are found by running
    // TableKey backwards below.
    switch (key) {
    case Key::ShiftTab:
        return {Qt::Key_Backtab, Qt::ShiftModifier};
    case Key::ShiftEnter:
        return {Qt::Key_Return, Qt::ShiftModifier};
    case Key::CtrlEnter:
        return {Qt::Key_Return, Qt::ControlModifier};
    default:
        break;
    }
    // Looks for the cap that TableKey, with nothing held, turns into this key. A cap that gives no
    // key compares unequal and is passed over.
    for (const KeyCap cap : KeyCaps) {
        if (TableKey(cap, {}) == key) {
            return {QtKeyOf(cap), Qt::NoModifier};
        }
    }
    return {Qt::Key_unknown, Qt::NoModifier};
}

} // namespace

// QObject has to be the first base for moc. QTest runs each private slot as a test, and a slot
// ending in _data supplies the rows of the test it is named after.
class Form1Keyboard : public QObject, FormFixture {
    Q_OBJECT

  private slots:
    // Runs before each test and each data row, so no row sees the score, focus or phase that
    // another one left.
    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    void focusStartsOnNegroAndSpaceAnswersIt() {
        QCOMPARE(FocusName(), QString("Button1"));
        BoxScript script;
        script.OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Return); })
            .OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Return); });
        // Before any game black is the colour to name; a right answer moves on to another.
        Press(Qt::Key_Space);
        // The answer counts only once its box is dismissed, so waiting for the score keeps the
        // second Space from arriving while the first verdict is still open.
        QTRY_COMPARE(Game().Score(), RightAnswerPoints);
        Press(Qt::Key_Space);
        QTRY_VERIFY(script.Finished());
        QTRY_VERIFY(Game().Boxes().empty());
        QCOMPARE(script.Texts(), QStringList({Utf8(RightVerdict), Utf8(WrongVerdict)}));
        QTRY_COMPARE(FocusName(), QString("Button1"));
    }

    void keyboardRows_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < KeyboardRows.size(); ++i) {
            const KeyRow& row = KeyboardRows.at(i);
            // The name joins phase, focused control and key, so a failure tells which row broke;
            // the row itself travels as its index.
            const std::string name = std::string(NameOf(row.phase)) + ", " +
                                     std::string(NameOfFocus(row.focused)) + ", " +
                                     std::string(NameOf(row.key));
            QTest::newRow(name.c_str()) << static_cast<int>(i);
        }
    }

    void keyboardRows() {
        QFETCH(int, row);
        const KeyRow& expected = KeyboardRows.at(static_cast<std::size_t>(row));
        // Rows of any other phase run on the window as init opened it. Without the check on the
        // square, a start that failed would let a Playing row test the idle window.
        if (expected.phase == Phase::Playing) {
            Click(Button("Button11"));
            QVERIFY(Named("Panel1").isVisible());
        }
        const std::string_view focusedName = NameOfFocus(expected.focused);
        // The window is not one of its own named controls, so it is taken directly; the cast gives
        // both branches the type QWidget. The name is copied into a string because a string_view
        // need not end in a null character.
        QWidget& focused = expected.focused == Form1Itself
                               ? static_cast<QWidget&>(*Form1)
                               : Named(std::string(focusedName).c_str());
        focused.setFocus();
        // A hidden or disabled widget does not take the focus, so this confirms the row's starting
        // point before the key is pressed.
        QCOMPARE(FocusName(), Utf8(focusedName));

        // A box the key opens is recorded and dismissed.
        BoxScript script;
        const auto [key, modifiers] = QtKey(expected.key);
        Press(key, modifiers);
        // A box the key opened hands the keyboard back to the window once it is dismissed.
        QTRY_COMPARE(FocusName(), Utf8(NameOfFocus(expected.outcome.focusAfter)));
        // The table says only that the key clicks; what the click does depends on the button,
        // hence the separate case for the start button.
        const bool clicked = expected.outcome.effect == KeyEffect::Click;
        if (expected.focused == IndexOf(Control::Button11)) {
            // The start button's click starts a game, and opens no box.
            QCOMPARE(Named("Panel1").isVisible(), clicked);
            QVERIFY(Game().Boxes().empty());
        } else if (clicked) {
            // The box may open after Press returns, so its text is waited for. Only the number of
            // boxes is checked, as the verdict depends on the button and the colour.
            QTRY_COMPARE(script.Texts().size(), 1);
        } else {
            // There is no event to wait for when nothing should happen. The first check finds a
            // box still open, the second one that has already been dismissed.
            QVERIFY(Game().Boxes().empty());
            QCOMPARE(script.Texts(), QStringList());
        }
        // The focus is compared again once no box is left, because the first comparison can
        // succeed before a box has opened and taken the focus.
        QTRY_VERIFY(Game().Boxes().empty());
        QTRY_COMPARE(FocusName(), Utf8(NameOfFocus(expected.outcome.focusAfter)));
    }

    void focusedButtonCarriesTheDefaultFrame() {
        QVERIFY(Button("Button1").isDefault());
        // The default mark has to leave the old button as well as reach the new one, so both are
        // checked after Tab.
        Press(Qt::Key_Tab);
        QVERIFY(!Button("Button1").isDefault());
        QVERIFY(Button("Button2").isDefault());
    }

    void everyChordIsTheTablesKey_data() {
        QTest::addColumn<int>("chord");
        for (std::size_t i = 0; i < KeyChords.size(); ++i) {
            QTest::newRow(NameOf(KeyChords.at(i)).c_str()) << static_cast<int>(i);
        }
    }

    // Qt's key codes and modifiers reach the game as the table's key that TableKey says, or as
    // nothing at all: pressed on the first button before any game.
    void everyChordIsTheTablesKey() {
        QFETCH(int, chord);
        const KeyChord& pressed = KeyChords.at(static_cast<std::size_t>(chord));
        // Read before the press, which may move the focus; PressKey needs the control the key was
        // pressed on.
        const std::size_t start = Game().Focused();
        const std::optional<Key> key = TableKey(pressed.cap, pressed.held);
        // The expectation comes from the game's own rules. A chord that TableKey does not know
        // must leave the focus where it was and click nothing.
        const KeyOutcome expected =
            key ? PressKey(Phase::Idle, start, *key) : KeyOutcome{start, KeyEffect::None};
        BoxScript script;
        Press(QtKeyOf(pressed.cap), QtModifiers(pressed.held));
        // Black is the colour to name before a game and the first button names it, so a click here
        // gives the right verdict.
        if (expected.effect == KeyEffect::Click) {
            QTRY_COMPARE(script.Texts(), QStringList(Utf8(RightVerdict)));
        }
        QTRY_VERIFY(Game().Boxes().empty());
        // Checked after the boxes are gone, so a chord that clicked twice fails just like one that
        // clicked without leave.
        QCOMPARE(script.Texts().size(), expected.effect == KeyEffect::Click ? 1 : 0);
        QTRY_COMPARE(FocusName(), Utf8(NameOfFocus(expected.focusAfter)));
    }

    void enterClicksOnlyWithoutShiftCtrlOrAlt_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("clicks");

        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
        // Qt reports the keypad's Enter as Key_Enter with KeypadModifier, a code QtKeyOf does not
        // produce, so the chord test above does not reach it.
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
        QTest::newRow("Shift+Return")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Return")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("Alt+Return")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
        // KeypadModifier alone does not stop the click, but it must not hide a Ctrl held with it
        // either.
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
        if (clicks) {
            QTRY_COMPARE(script.Texts(), QStringList(Utf8(RightVerdict)));
            QTRY_VERIFY(Game().Boxes().empty());
        } else {
            QVERIFY(Game().Boxes().empty());
            QCOMPARE(script.Texts(), QStringList());
        }
    }

    void startFromTheKeyboardLeavesTheFocusToTheWindow() {
        Button("Button11").setFocus();
        Press(Qt::Key_Space);
        QVERIFY(Named("Panel1").isVisible());
        QCOMPARE(QApplication::focusWidget(), Form1);

        BoxScript script;
        // While the window itself holds the focus, these keys neither click nor move it. The focus
        // is checked after each key, so one that moved it and another that moved it back cannot
        // cancel out.
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Right,
                                  Qt::Key_Left, Qt::Key_Down, Qt::Key_Up}) {
            Press(key);
            QCOMPARE(QApplication::focusWidget(), Form1);
        }
        QVERIFY(Game().Boxes().empty());
        QCOMPARE(script.Texts(), QStringList());

        // Tab is the way back in from the window, and it lands on the first button.
        Press(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("Button1"));
    }

    void squareHiddenAtTheEndWithTheFocusLeavesItToTheWindow() {
        Click(Button("Button11"));
        Press(Qt::Key_Tab);
        // From the first button, Left goes to the square, which Tab does not reach.
        Press(Qt::Key_Left);
        QCOMPARE(FocusName(), QString("Panel1"));
        BoxScript script;
        script.OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Return); });
        // The whole game passes in one step. The script already holds its answer to the final
        // message, which has to be dismissed before the window returns to rest.
        PassTime(std::chrono::seconds(GameSeconds));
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
        // The box takes the focus while it is open, so this shows both that the mouse click moved
        // the focus to the button and that it returned there afterwards.
        Click(Button("Button3"));
        QTRY_VERIFY(script.Finished());
        QTRY_COMPARE(FocusName(), QString("Button3"));
    }
};

} // namespace pintaro::testing

// Creates the QApplication and runs the slots. The moc output is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(pintaro::testing::Form1Keyboard)
#include "form1_keyboard_test.moc"
