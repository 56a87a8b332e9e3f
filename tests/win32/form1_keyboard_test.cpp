// The platform's own dialog keys on the window: Tab, Space, Enter and the arrows.
#include "tests/win32/form_thread.h"

#include <gtest/gtest.h>

namespace pintaro::testing {
namespace {

class Form1Keyboard : public ::testing::Test {
  protected:
    // A key as the player presses it, to whatever has the focus.
    void Press(WORD key) {
        PressKey(form.Focus(), key);
        form.Settle();
    }
    // The focus by control identifier, for readable failures; 0 for the window itself.
    [[nodiscard]] int FocusId() const { return GetDlgCtrlID(form.Focus()); }
    [[nodiscard]] bool Framed(HWND button) const {
        return (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    }
    std::string Dismiss() {
        HWND box = WaitForBox();
        if (box == nullptr) {
            return "no box";
        }
        std::string text = BoxText(box);
        PressKey(GetDlgItem(box, IDOK), VK_RETURN);
        form.Settle();
        return text;
    }

    FormThread form;
};

TEST_F(Form1Keyboard, SpaceAndEnterAnswerWithTheFocusedButton) {
    // The focus starts on "Negro", the first tab stop, which carries the default frame.
    ASSERT_EQ(form.Focus(), form.Button(1));
    EXPECT_TRUE(Framed(form.Button(1)));
    Press(VK_SPACE);
    EXPECT_EQ(Dismiss(), "Juste !");
    // The focus comes back to the button once the box is gone.
    EXPECT_EQ(form.Focus(), form.Button(1));
    Press(VK_TAB);
    EXPECT_EQ(form.Focus(), form.Button(2));
    EXPECT_TRUE(Framed(form.Button(2)));
    EXPECT_FALSE(Framed(form.Button(1)));
    Press(VK_RETURN);
    EXPECT_EQ(form.Form().MessagesAsked().size(), 2U);
    Dismiss();
}

TEST_F(Form1Keyboard, ArrowsWalkTheButtonsAndTheSquare) {
    Press(VK_DOWN);
    EXPECT_EQ(form.Focus(), form.Button(2));
    Press(VK_UP);
    Press(VK_UP);
    // Around the end: the start button, then Verde, the last in creation order.
    EXPECT_EQ(FocusId(), IdButton1 + 11);
    Press(VK_LEFT);
    EXPECT_EQ(form.Focus(), form.Button(11));
    // During a game the square, which Tab passes over, is reached by the arrows.
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    EXPECT_EQ(form.Focus(), form.Button(1));
    form.Click(form.Button(11));
    form.Settle();
    form.FocusOn(form.Button(1));
    Press(VK_LEFT);
    EXPECT_EQ(form.Focus(), form.Control(IdPanel1));
    Press(VK_TAB);
    EXPECT_EQ(form.Focus(), form.Button(1));
}

TEST_F(Form1Keyboard, AfterAKeyboardStartTheKeysWaitForTab) {
    form.FocusOn(form.Button(11));
    Press(VK_SPACE);
    ASSERT_FALSE(IsWindowVisible(form.Button(11)));
    EXPECT_EQ(FocusId(), 0);
    for (WORD key : {VK_SPACE, VK_RETURN, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
        Press(key);
    }
    EXPECT_EQ(FocusId(), 0);
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_TRUE(form.Form().MessagesAsked().empty());
    Press(VK_TAB);
    EXPECT_EQ(form.Focus(), form.Button(1));
}

TEST_F(Form1Keyboard, EnterWithShiftOrCtrlDoesNothing) {
    TypeKeys({VK_SHIFT, VK_RETURN});
    form.Settle();
    TypeKeys({VK_CONTROL, VK_RETURN});
    form.Settle();
    EXPECT_EQ(OpenBox(), nullptr);
    // Shift+Tab goes back, round to the last button.
    TypeKeys({VK_SHIFT, VK_TAB});
    form.Settle();
    EXPECT_EQ(FocusId(), IdButton1 + 11);
    TypeKeys({VK_RETURN});
    EXPECT_EQ(Dismiss(), "Faux !");
}

} // namespace
} // namespace pintaro::testing
