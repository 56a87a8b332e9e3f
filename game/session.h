// The game as it runs in its window: the whole state of the window, and every decision about it.
// A front end passes the player's and the platform's events in and carries out the effects.
#pragma once

#include "game/color_draw.h"
#include "game/countdown.h"
#include "game/form1_layout.h"
#include "game/keyboard.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pintaro {

enum class BoxIcon { None, Error };

// What a front end does to its window when the game asks. Every call returns at once; none may
// call back into the session.
class FormEffects {
  public:
    FormEffects() = default;
    FormEffects(const FormEffects&) = delete;
    FormEffects& operator=(const FormEffects&) = delete;
    FormEffects(FormEffects&&) = delete;
    FormEffects& operator=(FormEffects&&) = delete;
    virtual ~FormEffects() = default;

    // `control` indexes Form1Controls.
    virtual void Show(std::size_t control) = 0;
    virtual void Hide(std::size_t control) = 0;
    // Only the labels take a text from the game; they size themselves to it.
    virtual void SetText(std::size_t control, const std::string& text) = 0;
    virtual void SetSquareColor(ColorValue color) = 0;
    // Puts the keyboard focus on `control`, or on the window itself for Form1Itself.
    virtual void SetFocus(std::size_t control) = 0;
    // Wakes the session once, `delay` from now, instead of any wake armed before; false when the
    // system has no timer to give.
    [[nodiscard]] virtual bool ArmTimer(std::chrono::milliseconds delay) = 0;
    virtual void StopTimer() = 0;
    // Opens a box captioned with the application's title over the window and over any box open
    // already. It returns at once: the front end reports the box's dismissal with BoxDismissed,
    // and while any box is open, the window takes no clicks or keys.
    virtual void OpenBox(BoxIcon icon, const std::string& text) = 0;
};

// A box the player has not dismissed yet.
struct Box {
    BoxIcon icon;
    std::string text;
};

class Session {
  public:
    // The window starts as its description lays it out, the focus on the first button. `seed`
    // seeds the colour draw: the time of day in the program, a fixed number in tests.
    Session(FormEffects& form, const MonotonicClock& clock, std::uint32_t seed);
    // One session per window: a copy would tell the same window two different stories.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    Session(Session&&) = delete;
    Session& operator=(Session&&) = delete;
    ~Session() = default;

    // The events a front end passes in.

    // The player clicked, tapped or pressed the button at `control`; the focus is where it was.
    void Click(std::size_t control);
    // One of the window's keys pressed with `held`, which the window takes (WindowTakes): the
    // session reads the keyboard table and acts on the key it is, if it is any.
    void Press(KeyCap cap, Modifiers held);
    // The platform moved the focus itself, to `control` or the window (Form1Itself): a click on a
    // button focuses it.
    void FocusMoved(std::size_t control);
    // The timer armed last woke.
    void TimerWoke();
    // The player dismissed the box opened last.
    void BoxDismissed();

    // What the window shows, for the front end and its tests.

    [[nodiscard]] Phase CurrentPhase() const { return phase_; }
    [[nodiscard]] bool Shown(std::size_t control) const { return shown_.at(control); }
    [[nodiscard]] const std::string& Text(std::size_t control) const { return texts_.at(control); }
    [[nodiscard]] ColorValue SquareColor() const { return squareColor_; }
    [[nodiscard]] std::size_t Focused() const { return focused_; }
    [[nodiscard]] bool TimerRunning() const { return countdown_.Running(); }
    // The boxes open, the first opened first. A front end that shows its boxes later than they
    // open may read here the ones it has yet to show.
    [[nodiscard]] const std::vector<Box>& Boxes() const { return boxes_; }

    [[nodiscard]] int CurrentColor() const { return currentColor_; }
    [[nodiscard]] int Score() const { return score_; }
    [[nodiscard]] int TimeLeft() const { return timeLeft_; }

  private:
    // What dismissing a box does: the rest of the step that opened it.
    enum class AfterBox { Nothing, CountRightAnswer, CountWrongAnswer, EndGame };

    // The game's own steps.
    void Button11Click();
    void Button1Click(std::size_t sender);
    void Timer1Timer();
    void ShowScore();
    // Shows a new colour, never the one on show before.
    void PickColor();

    void Show(Control control);
    void Hide(Control control);
    void SetCaption(Control label, const std::string& text);
    void SetTimer1Enabled(bool enabled);
    void ArmTimer1();
    void Open(BoxIcon icon, const std::string& text, AfterBox after);
    void Focus(std::size_t control);

    FormEffects& form_;
    Countdown countdown_;
    ColorDraw draw_;

    Phase phase_ = Phase::Idle;
    std::array<bool, Form1Controls.size()> shown_{};
    std::array<std::string, Form1Controls.size()> texts_{};
    ColorValue squareColor_ = 0;
    std::size_t focused_ = Form1Itself;
    std::vector<Box> boxes_;
    std::vector<AfterBox> afterBoxes_;

    int currentColor_ = 0;
    int score_ = 0;
    int timeLeft_ = 0;
};

} // namespace pintaro
