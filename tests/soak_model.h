// The rules as a random player works them out from its own moves, and what the window must then
// show.
#pragma once

#include "game/colors.h"

#include <optional>
#include <string>
#include <vector>

namespace pintaro::testing {

enum class Verdict { Right, Wrong, Final };

// A message the rules ask the player to read.
struct Message {
    Verdict verdict;
    std::string text;
};

// What the window shows of the game, read the way each front end reads its own controls.
struct GameReading {
    bool timerRunning;
    bool panel1Shown;
    bool label2Shown;
    bool label3Shown;
    bool startShown;
    std::string label2;
    std::string label3;
};

class SoakModel {
  public:
    // A click on the start button.
    void Start();
    // A click on a colour button: the verdict it asks for.
    [[nodiscard]] Message Answer(int color) const;
    // A tick of the game's timer: the final message when it ends the game.
    std::optional<Message> Tick();

    // A message the window opened: it stays open until Read.
    void Opened(Message message);
    // The player read the topmost open message, which takes effect only now.
    Message Read();
    [[nodiscard]] const std::vector<Message>& Open() const { return open_; }

    // The square took a colour; what is wrong with that, if anything.
    [[nodiscard]] std::string ColorSet(ColorValue value);

    // The first way the window differs from the rules, if any.
    [[nodiscard]] std::string Difference(const GameReading& window) const;

    [[nodiscard]] bool Playing() const { return playing_; }
    // The colour last picked: the one on the square, or hidden behind it between games.
    [[nodiscard]] int Color() const { return color_; }

  private:
    [[nodiscard]] int Score() const;
    [[nodiscard]] bool FinalOpen() const;

    int right_ = 0;
    int wrong_ = 0;
    bool scoreShown_ = false;
    int timeLeft_ = 0;
    bool timeShown_ = false;
    bool playing_ = false;
    int color_ = 0;
    bool pickDue_ = false;
    std::vector<Message> open_;
};

} // namespace pintaro::testing
