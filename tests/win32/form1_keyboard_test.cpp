// The game's keyboard table played on the real window, key by key, with the platform's own key
// messages.
#include "tests/win32/form_thread.h"

#include "game/keyboard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pintaro {

// A failing row reads as the row.
void PrintTo(const KeyRow& row, std::ostream* out) {
    *out << NameOf(row.phase) << ", " << row.focused << ", " << NameOf(row.key) << " -> "
         << row.outcome.focusAfter << ", " << NameOf(row.outcome.effect);
}

namespace testing {
namespace {

// Plain keys are posted to the focus as the keyboard delivers them; keys with Shift or Ctrl go
// through the system's input, which is where the modifiers' state comes from.
void Press(HWND focus, Key key) {
    switch (key) {
    case Key::Tab:
        return PressKey(focus, VK_TAB);
    case Key::ShiftTab:
        return TypeKeys({VK_SHIFT, VK_TAB});
    case Key::Left:
        return PressKey(focus, VK_LEFT);
    case Key::Up:
        return PressKey(focus, VK_UP);
    case Key::Right:
        return PressKey(focus, VK_RIGHT);
    case Key::Down:
        return PressKey(focus, VK_DOWN);
    case Key::Space:
        return PressKey(focus, VK_SPACE);
    case Key::Enter:
        return PressKey(focus, VK_RETURN);
    case Key::ShiftEnter:
        return TypeKeys({VK_SHIFT, VK_RETURN});
    case Key::CtrlEnter:
        return TypeKeys({VK_CONTROL, VK_RETURN});
    }
}

class Form1Keyboard : public ::testing::TestWithParam<KeyRow> {
  protected:
    [[nodiscard]] HWND Named(std::string_view name) const {
        return name == WindowFocus ? form.Window() : form.Control(name);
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
    ASSERT_EQ(FocusName(), row.focused);
    // The game hears where the platform put the focus.
    ASSERT_EQ(form.Read(&Session::Focused), IndexOfControl(row.focused));

    Press(form.Focus(), row.key);
    form.Settle();
    const bool startButton = row.focused == NameOf(Control::Button11);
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
    EXPECT_EQ(FocusName(), row.outcome.focusAfter);
    EXPECT_EQ(form.Read(&Session::Focused), IndexOfControl(row.outcome.focusAfter));
}

INSTANTIATE_TEST_SUITE_P(Rows, Form1Keyboard, ::testing::ValuesIn(KeyboardRows),
                         [](const ::testing::TestParamInfo<KeyRow>& info) {
                             std::string name = std::to_string(info.index) + "_" +
                                                std::string(NameOf(info.param.phase)) + "_" +
                                                std::string(info.param.focused) + "_" +
                                                std::string(NameOf(info.param.key));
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
