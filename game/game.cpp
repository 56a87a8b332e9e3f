// The rules of a game, step by step.
#include "game/game.h"

#include <string>

namespace pintaro {

void Game::ShowScore() {
    window_.SetCaption(Control::Label2, "Score : " + std::to_string(score_) + " Pts");
}

void Game::PickColor() {
    const int previous = currentColor_;
    do {
        currentColor_ = window_.Random(ColorCount);
    } while (currentColor_ == previous);
    window_.SetSquareColor(ColorValues.at(static_cast<std::size_t>(currentColor_)));
}

void Game::Button11Click() {
    score_ = 0;
    ShowScore();
    window_.Hide(Control::Button11);
    window_.SetCaption(Control::Label3, std::to_string(GameSeconds));
    window_.Show(Control::Label2);
    window_.Show(Control::Label3);
    PickColor();
    window_.Show(Control::Panel1);
    timeLeft_ = GameSeconds;
    window_.SetTimerEnabled(true);
}

void Game::Button1Click(std::string_view senderCaption) {
    // The message comes first: a tick delivered while it is open may end the game, and the
    // score it reports must not include this answer yet.
    if (senderCaption == ColorNames.at(static_cast<std::size_t>(currentColor_))) {
        window_.ShowMessage("Juste !");
        score_ += RightAnswerPoints;
        ShowScore();
        PickColor();
    } else {
        window_.ShowMessage("Faux !");
        score_ -= WrongAnswerPoints;
        ShowScore();
    }
}

void Game::Timer1Timer() {
    --timeLeft_;
    window_.SetCaption(Control::Label3, std::to_string(timeLeft_));
    if (timeLeft_ != 0) {
        return;
    }
    window_.SetTimerEnabled(false);
    window_.ShowMessage("Fini !\nScore Final : " + std::to_string(score_) + " Pts");
    window_.Hide(Control::Panel1);
    window_.Hide(Control::Label2);
    window_.Hide(Control::Label3);
    window_.Show(Control::Button11);
}

} // namespace pintaro
