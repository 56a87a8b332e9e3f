// The rules as a random player works them out from its own moves, and what the window must then
// show.
#include "tests/soak_model.h"

#include "game/game.h"

#include <algorithm>

namespace pintaro::testing {
namespace {

std::string ScoreText(int score) {
    return "Score : " + std::to_string(score) + " Pts";
}

std::string FinalText(int score) {
    return "Fini !\nScore Final : " + std::to_string(score) + " Pts";
}

std::string Shown(bool shown) {
    return shown ? " shown" : " hidden";
}

} // namespace

void SoakModel::Start() {
    right_ = 0;
    wrong_ = 0;
    scoreShown_ = true;
    timeLeft_ = GameSeconds;
    timeShown_ = true;
    playing_ = true;
    pickDue_ = true;
}

Message SoakModel::Answer(int color) const {
    const bool right = color == color_;
    return {right ? Verdict::Right : Verdict::Wrong, right ? "Juste !" : "Faux !"};
}

std::optional<Message> SoakModel::Tick() {
    // A tick that comes while the timer is off is one the system queued before it stopped.
    if (!playing_) {
        return std::nullopt;
    }
    --timeLeft_;
    if (timeLeft_ > 0) {
        return std::nullopt;
    }
    playing_ = false;
    return Message{Verdict::Final, FinalText(Score())};
}

void SoakModel::Opened(Message message) {
    open_.push_back(std::move(message));
}

Message SoakModel::Read() {
    Message message = open_.back();
    open_.pop_back();
    // An answer counts once its verdict has been read, whatever happened meanwhile, and rewrites
    // the score label even when no game has been played yet.
    if (message.verdict == Verdict::Right) {
        ++right_;
        pickDue_ = true;
    } else if (message.verdict == Verdict::Wrong) {
        ++wrong_;
    }
    scoreShown_ = scoreShown_ || message.verdict != Verdict::Final;
    return message;
}

std::string SoakModel::ColorSet(ColorValue value) {
    const auto* found = std::find(ColorValues.begin(), ColorValues.end(), value);
    if (found == ColorValues.end()) {
        return "the square got colour " + std::to_string(value) + ", not in the table";
    }
    const auto index = static_cast<int>(found - ColorValues.begin());
    std::string wrong;
    if (!pickDue_) {
        wrong = "the square changed colour to " + std::to_string(index) + " with no pick due";
    } else if (index == color_) {
        wrong = "colour " + std::to_string(index) + " picked twice in a row";
    }
    color_ = index;
    pickDue_ = false;
    return wrong;
}

std::string SoakModel::Difference(const GameReading& window) const {
    if (window.timerRunning != playing_) {
        return playing_ ? "Timer1 is off during a game" : "Timer1 runs between games";
    }
    // The game stays on screen until its final score has been read.
    const bool gameShown = playing_ || FinalOpen();
    if (window.panel1Shown != gameShown) {
        return "Panel1" + Shown(window.panel1Shown);
    }
    if (window.label2Shown != gameShown) {
        return "Label2" + Shown(window.label2Shown);
    }
    if (window.label3Shown != gameShown) {
        return "Label3" + Shown(window.label3Shown);
    }
    if (window.startShown == gameShown) {
        return "the start button" + Shown(window.startShown);
    }
    if (pickDue_) {
        return "no new colour after a start or a right answer";
    }
    const std::string score = scoreShown_ ? ScoreText(Score()) : "";
    if (window.label2 != score) {
        return "Label2 reads \"" + window.label2 + "\", expected \"" + score + "\"";
    }
    const std::string seconds = timeShown_ ? std::to_string(timeLeft_) : "";
    if (window.label3 != seconds) {
        return "Label3 reads \"" + window.label3 + "\", expected \"" + seconds + "\"";
    }
    return "";
}

int SoakModel::Score() const {
    return RightAnswerPoints * right_ - WrongAnswerPoints * wrong_;
}

bool SoakModel::FinalOpen() const {
    return std::any_of(open_.begin(), open_.end(),
                       [](const Message& message) { return message.verdict == Verdict::Final; });
}

} // namespace pintaro::testing
