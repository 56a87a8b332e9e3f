// The game's steps, and the window's state they change, in the order the player sees them.
#include "game/session.h"

#include "game/rules.h"

#include <optional>

namespace pintaro {

Session::Session(FormEffects& form, const MonotonicClock& clock, std::uint32_t seed)
    : form_(form), countdown_(clock), draw_(seed) {
    focused_ = FirstFocus();
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        shown_.at(i) = Form1Controls.at(i).ShownAtStart();
        texts_.at(i) = Form1Controls.at(i).caption;
    }
}

void Session::Click(std::size_t control) {
    // The window takes no clicks while a box is open, even one queued before it opened.
    if (!boxes_.empty() || control >= Form1Controls.size() || !shown_.at(control) ||
        Form1Controls.at(control).kind != ControlKind::Button) {
        return;
    }
    if (control == IndexOf(Control::Button11)) {
        Button11Click();
    } else {
        Button1Click(control);
    }
}

void Session::Press(KeyCap cap, Modifiers held) {
    const std::optional<Key> key = TableKey(cap, held);
    if (!key || !boxes_.empty()) {
        return;
    }
    const KeyOutcome outcome = PressKey(phase_, focused_, *key);
    if (outcome.effect == KeyEffect::Click) {
        Click(focused_);
    }
    Focus(outcome.focusAfter);
}

void Session::FocusMoved(std::size_t control) {
    focused_ = control < Form1Controls.size() ? control : Form1Itself;
}

void Session::TimerWoke() {
    // However late the timer woke, the ticks fall due by the clock, so lateness never adds up.
    countdown_.DeliverDueTicks([this] { Timer1Timer(); });
    if (countdown_.Running()) {
        ArmTimer1();
    }
}

void Session::BoxDismissed() {
    if (boxes_.empty()) {
        return;
    }
    const AfterBox after = afterBoxes_.back();
    boxes_.pop_back();
    afterBoxes_.pop_back();
    switch (after) {
    case AfterBox::Nothing:
        return;
    case AfterBox::CountRightAnswer:
        score_ += RightAnswerPoints;
        ShowScore();
        PickColor();
        return;
    case AfterBox::CountWrongAnswer:
        score_ -= WrongAnswerPoints;
        ShowScore();
        return;
    case AfterBox::EndGame:
        Hide(Control::Panel1);
        Hide(Control::Label2);
        Hide(Control::Label3);
        Show(Control::Button11);
        phase_ = Phase::Idle;
        return;
    }
}

void Session::Button11Click() {
    score_ = 0;
    ShowScore();
    Hide(Control::Button11);
    SetCaption(Control::Label3, Decimal(GameSeconds));
    Show(Control::Label2);
    Show(Control::Label3);
    PickColor();
    Show(Control::Panel1);
    timeLeft_ = GameSeconds;
    phase_ = Phase::Playing;
    SetTimer1Enabled(true);
}

void Session::Button1Click(std::size_t sender) {
    // The verdict comes first and the score changes when its box is dismissed: a tick meanwhile
    // may end the game, and the final score must not include this answer yet.
    if (texts_.at(sender) == ColorNames.at(static_cast<std::size_t>(currentColor_))) {
        Open(BoxIcon::None, std::string(RightVerdict), AfterBox::CountRightAnswer);
    } else {
        Open(BoxIcon::None, std::string(WrongVerdict), AfterBox::CountWrongAnswer);
    }
}

void Session::Timer1Timer() {
    --timeLeft_;
    SetCaption(Control::Label3, Decimal(timeLeft_));
    if (timeLeft_ != 0) {
        return;
    }
    SetTimer1Enabled(false);
    Open(BoxIcon::None, FinalMessage(score_), AfterBox::EndGame);
}

void Session::ShowScore() {
    SetCaption(Control::Label2, ScoreCaption(score_));
}

void Session::PickColor() {
    const int previous = currentColor_;
    do {
        currentColor_ = draw_.Next(ColorCount);
    } while (currentColor_ == previous);
    squareColor_ = ColorValues.at(static_cast<std::size_t>(currentColor_));
    form_.SetSquareColor(squareColor_);
}

void Session::Show(Control control) {
    const std::size_t index = IndexOf(control);
    shown_.at(index) = true;
    form_.Show(index);
}

void Session::Hide(Control control) {
    const std::size_t index = IndexOf(control);
    // The focus falls back to the window, where the keys do nothing until Tab or a click puts it
    // on a button again; it never jumps to the next button on its own.
    if (focused_ == index) {
        Focus(Form1Itself);
    }
    shown_.at(index) = false;
    form_.Hide(index);
}

void Session::SetCaption(Control label, const std::string& text) {
    const std::size_t index = IndexOf(label);
    texts_.at(index) = text;
    form_.SetText(index, text);
}

void Session::SetTimer1Enabled(bool enabled) {
    if (enabled) {
        countdown_.Start();
        ArmTimer1();
        return;
    }
    countdown_.Stop();
    form_.StopTimer();
}

void Session::ArmTimer1() {
    if (!form_.ArmTimer(countdown_.UntilNextTick())) {
        // The start has laid the game out already; no tick follows.
        countdown_.Stop();
        Open(BoxIcon::Error, std::string(NoTimerMessage), AfterBox::Nothing);
    }
}

void Session::Open(BoxIcon icon, const std::string& text, AfterBox after) {
    boxes_.push_back({icon, text});
    afterBoxes_.push_back(after);
    form_.OpenBox(icon, text);
}

void Session::Focus(std::size_t control) {
    if (control == focused_) {
        return;
    }
    focused_ = control;
    form_.SetFocus(control);
}

} // namespace pintaro
