// What the rules need of the window: the few operations they drive it with.
#pragma once

#include "game/colors.h"

#include <string>

namespace pintaro {

// The controls the rules show, hide or write to.
enum class Control { Label2, Label3, Panel1, Button11 };

class GameWindow {
  public:
    GameWindow() = default;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    GameWindow(GameWindow&&) = delete;
    GameWindow& operator=(GameWindow&&) = delete;
    virtual ~GameWindow() = default;

    virtual void Show(Control control) = 0;
    virtual void Hide(Control control) = 0;
    // Only the two labels take a caption from the rules.
    virtual void SetCaption(Control label, const std::string& text) = 0;
    virtual void SetSquareColor(ColorValue color) = 0;
    // Switching on makes the first tick come one period later.
    virtual void SetTimerEnabled(bool enabled) = 0;
    // Returns once the player has dismissed the message; ticks may run meanwhile.
    virtual void ShowMessage(const std::string& text) = 0;
    // A uniform draw in [0, bound).
    virtual int Random(int bound) = 0;
};

} // namespace pintaro
