// A session with no window and a clock of its own, played through the moves a game opens with.
#include "web/rehearsal.h"

#include "game/colors.h"
#include "game/countdown.h"
#include "game/form1_layout.h"
#include "game/keyboard.h"
#include "game/session.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace pintaro {

namespace {

class NoWindow final : public FormEffects {
  public:
    void Show(std::size_t /*control*/) override {}
    void Hide(std::size_t /*control*/) override {}
    void SetText(std::size_t /*control*/, const std::string& /*text*/) override {}
    void SetSquareColor(ColorValue /*color*/) override {}
    void SetFocus(std::size_t /*control*/) override {}
    [[nodiscard]] bool ArmTimer(std::chrono::milliseconds /*delay*/) override { return true; }
    void StopTimer() override {}
    void OpenBox(BoxIcon /*icon*/, const std::string& /*text*/) override {}
};

class StepClock final : public MonotonicClock {
  public:
    [[nodiscard]] std::chrono::milliseconds Now() const override { return now; }

    std::chrono::milliseconds now{0};
};

} // namespace

void RehearseFirstMoves() {
    NoWindow window;
    StepClock clock;
    Session session(window, clock, 0);
    session.Click(IndexOf(Control::Button11));
    // A key the keyboard's players press, here one that only moves the focus.
    session.Press(KeyCap::Tab, {});
    session.Click(IndexOfColorButton(session.CurrentColor()));
    session.BoxDismissed();
    session.Click(IndexOfColorButton((session.CurrentColor() + 1) % ColorCount));
    session.BoxDismissed();
    clock.now += std::chrono::milliseconds(TimerPeriodMilliseconds);
    session.TimerWoke();
}

} // namespace pintaro
