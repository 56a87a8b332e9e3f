// The focus walk, the clicking keys and which key a press is, against the behaviour every front
// end plays.
#include "game/form1_layout.h"
#include "game/keyboard.h"
#include "tests/keyboard_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace pintaro {
namespace {

std::string Describe(const KeyRow& row) {
    return std::string(NameOf(row.phase)) + ", " + std::string(NameOfFocus(row.focused)) + ", " +
           std::string(NameOf(row.key));
}

// An index past the controls counts as not shown. The size is tested first, as at() would throw on
// such an index.
bool ShownIn(Phase phase, std::size_t control) {
    return control < Form1Controls.size() && Form1Controls.at(control).ShownIn(phase);
}

TEST(Keyboard, EveryRowIsWhatTheKeyDoes) {
    for (const KeyRow& row : KeyboardRows) {
        SCOPED_TRACE(Describe(row));
        const KeyOutcome outcome = PressKey(row.phase, row.focused, row.key);
        // Comparing names instead of indices makes a failure print the controls, such as Button2,
        // and not two bare numbers.
        EXPECT_EQ(NameOfFocus(outcome.focusAfter), NameOfFocus(row.outcome.focusAfter));
        EXPECT_EQ(NameOf(outcome.effect), NameOf(row.outcome.effect));
    }
}

TEST(Keyboard, TabAndShiftTabUndoEachOtherOnEveryShownButton) {
    for (const Phase phase : {Phase::Idle, Phase::Playing}) {
        for (const std::size_t index : TabOrder) {
            const ControlLayout& control = Form1Controls.at(index);
            // The round trip holds only between controls Tab can land on. While playing, Tab takes
            // Panel1 to Button1, but Shift+Tab from there goes to the last button, not back to the
            // square.
            if (!control.tabStop || !control.ShownIn(phase)) {
                continue;
            }
            SCOPED_TRACE(std::string(NameOf(phase)) + " " + std::string(control.name));
            const std::size_t next = PressKey(phase, index, Key::Tab).focusAfter;
            // A walk that stayed put would pass the undo checks below, so the focus has to move
            // first.
            EXPECT_NE(next, index);
            EXPECT_TRUE(ShownIn(phase, next));
            EXPECT_EQ(NameOfFocus(PressKey(phase, next, Key::ShiftTab).focusAfter), control.name);
            // The arrows need their own round trip, as their walk differs from Tab's: while
            // playing they stop at Panel1 between the last button and Button1, where Tab goes
            // straight across.
            const std::size_t right = PressKey(phase, index, Key::Right).focusAfter;
            EXPECT_EQ(NameOfFocus(PressKey(phase, right, Key::Left).focusAfter), control.name);
        }
    }
}

// A control that never takes the focus, or an index past the controls, stands for the window.
TEST(Keyboard, AnIndexOutsideTheTabOrderIsTheWindow) {
    for (const std::size_t focused : {IndexOfControl("Label1"), NoControl, NoControl + 5}) {
        EXPECT_EQ(NameOfFocus(PressKey(Phase::Idle, focused, Key::Tab).focusAfter), "Button1")
            << "from " << focused;
        // The outcome names the window as Form1Itself, whichever outside index went in, instead of
        // handing that index back.
        EXPECT_EQ(PressKey(Phase::Idle, focused, Key::Space).focusAfter, Form1Itself)
            << "from " << focused;
    }
}

TEST(Keyboard, TheKeysNeverLandOnAHiddenControl) {
    for (const Phase phase : {Phase::Idle, Phase::Playing}) {
        // The starts are not filtered by phase, so the walk also begins on controls hidden in it,
        // such as Button11 while playing, and must still end on a shown control or the window.
        for (const std::size_t from : TabOrder) {
            for (const Key key : {Key::Tab, Key::ShiftTab, Key::Left, Key::Right}) {
                const std::size_t to = PressKey(phase, from, key).focusAfter;
                EXPECT_TRUE(to == Form1Itself || ShownIn(phase, to))
                    << NameOf(phase) << " " << NameOfFocus(from) << " " << NameOf(key) << " -> "
                    << NameOfFocus(to);
            }
        }
    }
}

// The expected key is held as its name, so that an empty text can stand for no key at all.
struct ChordRow {
    KeyCap cap;
    Modifiers held;
    // Empty when the window leaves the press to the platform.
    std::string_view key;
};

// Which key a press is, modifier by modifier: a system modifier leaves every key to the platform,
// Ctrl wins over Shift and keeps only Enter, Shift changes only Tab and Enter.
TEST(Keyboard, EachPressIsTheTablesKeyByOneRuleOfModifiers) {
    constexpr Modifiers None{};
    constexpr Modifiers Shift{.shift = true};
    constexpr Modifiers Ctrl{.ctrl = true};
    constexpr Modifiers CtrlShift{.shift = true, .ctrl = true};
    constexpr Modifiers System{.system = true};
    constexpr Modifiers All{.shift = true, .ctrl = true, .system = true};
    const ChordRow rows[] = {
        {KeyCap::Enter, None, "Enter"},
        {KeyCap::Enter, Shift, "Shift+Enter"},
        {KeyCap::Enter, Ctrl, "Ctrl+Enter"},
        {KeyCap::Enter, CtrlShift, "Ctrl+Enter"},
        {KeyCap::Enter, System, ""},
        {KeyCap::Enter, All, ""},
        {KeyCap::Tab, None, "Tab"},
        {KeyCap::Tab, Shift, "Shift+Tab"},
        {KeyCap::Tab, Ctrl, ""},
        {KeyCap::Tab, CtrlShift, ""},
        {KeyCap::Tab, System, ""},
        {KeyCap::Space, None, "Space"},
        {KeyCap::Space, Shift, "Space"},
        {KeyCap::Space, Ctrl, ""},
        {KeyCap::Space, System, ""},
        {KeyCap::Left, None, "Left"},
        {KeyCap::Up, Shift, "Up"},
        {KeyCap::Right, None, "Right"},
        {KeyCap::Down, Shift, "Down"},
        {KeyCap::Right, Ctrl, ""},
        {KeyCap::Left, CtrlShift, ""},
        {KeyCap::Down, System, ""},
    };
    for (const ChordRow& row : rows) {
        const std::optional<Key> key = TableKey(row.cap, row.held);
        // A press with no key turns into the empty text that the row holds for it; the message
        // names the chord by its physical key and modifiers.
        EXPECT_EQ(key ? NameOf(*key) : "", row.key) << NameOf(KeyChord{row.cap, row.held});
    }
}

// The presses the front ends' tests play cover every key with every mix of Shift and Ctrl.
TEST(Keyboard, TheChordsHoldEveryKeyWithEachMixOfShiftAndCtrl) {
    for (const KeyCap cap : KeyCaps) {
        for (const bool shift : {false, true}) {
            for (const bool ctrl : {false, true}) {
                const Modifiers held{.shift = shift, .ctrl = ctrl};
                // A count of exactly one catches a missing chord as well as a repeated one. The
                // seven keys with four mixes make 28 chords, the size of KeyChords, so there is no
                // room left for a chord with a system modifier.
                EXPECT_EQ(std::count_if(KeyChords.begin(), KeyChords.end(),
                                        [&](const KeyChord& chord) {
                                            return chord.cap == cap && chord.held == held;
                                        }),
                          1)
                    << NameOf(KeyChord{cap, held});
            }
        }
    }
}

} // namespace
} // namespace pintaro
