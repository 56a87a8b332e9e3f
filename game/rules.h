// The game's figures and texts: its length, its points, and what the player reads.
#pragma once

#include <string>
#include <string_view>

namespace pintaro {

constexpr int RightAnswerPoints = 100;
constexpr int WrongAnswerPoints = 50;
// Ticks of Timer1, one a second.
constexpr int GameSeconds = 100;

inline constexpr std::string_view RightVerdict = "Juste !";
inline constexpr std::string_view WrongVerdict = "Faux !";
// The final message: the prefix, the score, then the suffix; the line feed is a single one.
inline constexpr std::string_view FinalMessagePrefix = "Fini !\nScore Final : ";
inline constexpr std::string_view ScorePrefix = "Score : ";
inline constexpr std::string_view PointsSuffix = " Pts";
// What the player reads when the system has no timer left for the countdown.
inline constexpr std::string_view NoTimerMessage = "Pas assez de timers disponibles.";

// Decimal, with a leading "-" when negative and no grouping.
inline std::string Decimal(int value) {
    return std::to_string(value);
}

inline std::string ScoreCaption(int score) {
    return std::string(ScorePrefix) + Decimal(score) + std::string(PointsSuffix);
}

inline std::string FinalMessage(int score) {
    return std::string(FinalMessagePrefix) + Decimal(score) + std::string(PointsSuffix);
}

} // namespace pintaro
