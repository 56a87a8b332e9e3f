// The game's keyboard table played on the real window, key by key, with the platform's own key
// messages.
#include "tests/win32/form_thread.h"

#include "game/keyboard.h"
#include "tests/keyboard_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pintaro {

// A failing row reads as the row.
void PrintTo(const KeyRow& row, std::ostream* out) {
    *out << NameOf(row.phase) << ", " << NameOfFocus(row.focused) << ", " << NameOf(row.key)
         << " -> " << NameOfFocus(row.outcome.focusAfter) << ", " << NameOf(row.outcome.effect);
}

void PrintTo(const KeyChord& chord, std::ostream* out) {
    *out << NameOf(chord);
}

namespace testing {
namespace {

// The virtual-key code of each key the window answers.
WORD VirtualKeyOf(KeyCap cap) {
    switch (cap) {
    case KeyCap::Tab:
        return VK_TAB;
    case KeyCap::Enter:
        return VK_RETURN;
    case KeyCap::Space:
        return VK_SPACE;
    case KeyCap::Left:
        return VK_LEFT;
    case KeyCap::Up:
        return VK_UP;
    case KeyCap::Right:
        return VK_RIGHT;
    case KeyCap::Down:
        return VK_DOWN;
    }
    return 0;
}

// Plain keys are posted to the focus as the keyboard delivers them; keys with Shift or Ctrl go
// through the system's input, which is where the modifiers' state comes from.
void Press(HWND focus, const KeyChord& chord) {
    const WORD key = VirtualKeyOf(chord.cap);
    if (!chord.held.shift && !chord.held.ctrl) {
        return PressKey(focus, key);
    }
    std::vector<WORD> keys;
    if (chord.held.ctrl) {
        keys.push_back(VK_CONTROL);
    }
    if (chord.held.shift) {
        keys.push_back(VK_SHIFT);
    }
    keys.push_back(key);
    TypeKeys(keys);
}

class Form1Keyboard : public ::testing::TestWithParam<KeyRow> {
  protected:
    [[nodiscard]] HWND Named(std::size_t control) const {
        return control == Form1Itself ? form.Window() : form.Control(NameOfFocus(control));
    }
    [[nodiscard]] bool Idle() const { return IsWindowVisible(form.Button(11)) != FALSE; }
    [[nodiscard]] std::string_view FocusName() { return form.NameOfWindow(form.Focus()); }

    FormThread form;
};

TEST_P(Form1Keyboard, KeyMovesTheFocusAndClicksAsTheTableSays) {
    const KeyRow& row = GetParam();
    if (row.phase == Phase::Playing) {
        form.Click(form.Button(11));
    }
    form.FocusOn(Named(row.focused));
    ASSERT_EQ(FocusName(), NameOfFocus(row.focused));
    // The game hears where the platform put the focus.
    ASSERT_EQ(form.Read(&Session::Focused), row.focused);

    Press(form.Focus(), ChordOf(row.key));
    form.Settle();
    const bool startButton = row.focused == IndexOf(Control::Button11);
    if (row.outcome.effect == KeyEffect::Click && !startButton) {
        HWND box = WaitForBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(form.Form().MessagesAsked().size(), 1U);
        PressOk(box);
        form.Settle();
    } else {
        EXPECT_EQ(OpenBox(), nullptr);
        EXPECT_TRUE(form.Form().MessagesAsked().empty());
    }
    // Only a click on the start button changes the phase.
    const bool started = row.outcome.effect == KeyEffect::Click && startButton;
    EXPECT_EQ(Idle(), row.phase == Phase::Idle && !started);
    EXPECT_EQ(FocusName(), NameOfFocus(row.outcome.focusAfter));
    EXPECT_EQ(form.Read(&Session::Focused), row.outcome.focusAfter);
}

INSTANTIATE_TEST_SUITE_P(Rows, Form1Keyboard, ::testing::ValuesIn(KeyboardRows),
                         [](const ::testing::TestParamInfo<KeyRow>& info) {
                             std::string name = std::to_string(info.index) + "_" +
                                                std::string(NameOf(info.param.phase)) + "_" +
                                                std::string(NameOfFocus(info.param.focused)) + "_" +
                                                std::string(NameOf(info.param.key));
                             std::erase(name, '+');
                             return name;
                         });

class Form1KeyChords : public ::testing::TestWithParam<KeyChord> {};

// The platform's key codes and modifiers reach the game as the table's key that TableKey says, or
// as nothing at all: pressed on the first button before any game.
TEST_P(Form1KeyChords, EachPressIsTheTablesKey) {
    const KeyChord& chord = GetParam();
    FormThread form;
    const std::size_t start = form.Read(&Session::Focused);
    const std::optional<Key> key = TableKey(chord.cap, chord.held);
    const KeyOutcome expected =
        key ? PressKey(Phase::Idle, start, *key) : KeyOutcome{start, KeyEffect::None};
    Press(form.Focus(), chord);
    form.Settle();
    if (expected.effect == KeyEffect::Click) {
        HWND box = WaitForBox();
        ASSERT_NE(box, nullptr);
        PressOk(box);
        form.Settle();
    } else {
        EXPECT_EQ(OpenBox(), nullptr);
    }
    EXPECT_EQ(form.Form().MessagesAsked().size(), expected.effect == KeyEffect::Click ? 1U : 0U);
    EXPECT_EQ(form.NameOfWindow(form.Focus()), NameOfFocus(expected.focusAfter));
    EXPECT_EQ(form.Read(&Session::Focused), expected.focusAfter);
}

INSTANTIATE_TEST_SUITE_P(Chords, Form1KeyChords, ::testing::ValuesIn(KeyChords),
                         [](const ::testing::TestParamInfo<KeyChord>& info) {
                             std::string name = NameOf(info.param);
                             std::erase(name, '+');
                             return name;
                         });

// The default frame is the platform's own way of showing which button Enter clicks.
TEST(Form1KeyboardFrame, TheFocusedButtonCarriesTheDefaultFrame) {
    FormThread form;
    auto framed = [](HWND button) {
        return (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    ASSERT_EQ(form.Focus(), form.Button(1));
    EXPECT_TRUE(framed(form.Button(1)));
    PressKey(form.Focus(), VK_TAB);
    form.Settle();
    EXPECT_TRUE(framed(form.Button(2)));
    EXPECT_FALSE(framed(form.Button(1)));
}

} // namespace
} // namespace testing
} // namespace pintaro
