// The rules: start a game, judge an answer, count the seconds down.
#pragma once

#include "game/window.h"

#include <string_view>

namespace pintaro {

constexpr int RightAnswerPoints = 100;
constexpr int WrongAnswerPoints = 50;
constexpr int GameSeconds = 100;

// One set of game state for the whole run; it survives from one game to the next.
class Game {
  public:
    explicit Game(GameWindow& window) : window_(window) {}

    // The start button was pressed.
    void Button11Click();
    // A colour button was pressed; the caption says which colour the player named.
    void Button1Click(std::string_view senderCaption);
    // One second has passed.
    void Timer1Timer();

    void ShowScore();
    // Shows a new colour, never the one on show before.
    void PickColor();

    [[nodiscard]] int CurrentColor() const { return currentColor_; }
    [[nodiscard]] int Score() const { return score_; }
    [[nodiscard]] int TimeLeft() const { return timeLeft_; }

  private:
    GameWindow& window_;
    int currentColor_ = 0;
    int score_ = 0;
    int timeLeft_ = 0;
};

} // namespace pintaro
