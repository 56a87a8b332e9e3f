// The focus walk and the clicking keys, against the behaviour every front end plays.
#include "game/form1_layout.h"
#include "game/keyboard.h"

#include <gtest/gtest.h>

#include <string>

namespace pintaro {
namespace {

std::string Describe(const KeyRow& row) {
    return std::string(NameOf(row.phase)) + ", " + std::string(row.focused) + ", " +
           std::string(NameOf(row.key));
}

TEST(Keyboard, EveryRowIsWhatTheKeyDoes) {
    for (const KeyRow& row : KeyboardRows) {
        SCOPED_TRACE(Describe(row));
        const KeyOutcome outcome = PressKey(row.phase, row.focused, row.key);
        EXPECT_EQ(outcome.focusAfter, row.outcome.focusAfter);
        EXPECT_EQ(outcome.effect, row.outcome.effect);
    }
}

TEST(Keyboard, TabAndShiftTabUndoEachOtherOnEveryShownButton) {
    for (const Phase phase : {Phase::Idle, Phase::Playing}) {
        for (const std::size_t index : TabOrder) {
            const ControlLayout& control = Form1Controls.at(index);
            if (!control.tabStop || !ShownIn(phase, control.name)) {
                continue;
            }
            SCOPED_TRACE(std::string(NameOf(phase)) + " " + std::string(control.name));
            const std::string_view next = PressKey(phase, control.name, Key::Tab).focusAfter;
            EXPECT_NE(next, control.name);
            EXPECT_TRUE(ShownIn(phase, next));
            EXPECT_EQ(PressKey(phase, next, Key::ShiftTab).focusAfter, control.name);
            const std::string_view right = PressKey(phase, control.name, Key::Right).focusAfter;
            EXPECT_EQ(PressKey(phase, right, Key::Left).focusAfter, control.name);
        }
    }
}

TEST(Keyboard, TheFocusAfterIsTheDescriptionsOwnNameNotTheCallers) {
    for (const Key key : {Key::Space, Key::ShiftEnter, Key::Left, Key::Tab}) {
        std::string focused = "Button3";
        const std::string_view after = PressKey(Phase::Playing, focused, key).focusAfter;
        const bool ownName = after.data() == WindowFocus.data() ||
                             after.data() == Form1Controls.at(IndexOfControl(after)).name.data();
        focused.assign("overwritten");
        EXPECT_TRUE(ownName) << NameOf(key) << " answered " << after;
    }
    EXPECT_EQ(PressKey(Phase::Idle, "no such control", Key::Tab).focusAfter, "Button1");
}

TEST(Keyboard, TheKeysNeverLandOnAHiddenControl) {
    for (const Phase phase : {Phase::Idle, Phase::Playing}) {
        for (const std::size_t index : TabOrder) {
            const std::string_view from = Form1Controls.at(index).name;
            for (const Key key : {Key::Tab, Key::ShiftTab, Key::Left, Key::Right}) {
                const std::string_view to = PressKey(phase, from, key).focusAfter;
                EXPECT_TRUE(to == WindowFocus || ShownIn(phase, to))
                    << NameOf(phase) << " " << from << " " << NameOf(key) << " -> " << to;
            }
        }
    }
}

} // namespace
} // namespace pintaro
