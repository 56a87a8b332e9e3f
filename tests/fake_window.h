// A window for the rules alone: records every call, and can run code while a message is open.
#pragma once

#include "game/form1_layout.h"
#include "game/window.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pintaro::testing {

class FakeWindow : public GameWindow {
  public:
    void Show(Control control) override { Record("show " + std::string(NameOf(control))); }
    void Hide(Control control) override { Record("hide " + std::string(NameOf(control))); }
    void SetCaption(Control label, const std::string& text) override {
        Record("caption " + std::string(NameOf(label)) + " " + text);
    }
    void SetSquareColor(ColorValue color) override {
        squareColor = color;
        Record("color " + std::to_string(color));
    }
    void SetTimerEnabled(bool enabled) override { Record(enabled ? "timer on" : "timer off"); }
    void ShowMessage(const std::string& text) override {
        Record("message " + text);
        if (!whileMessageOpen.empty()) {
            // Taken off first, so that a message shown from inside runs the next one.
            auto action = std::move(whileMessageOpen.front());
            whileMessageOpen.pop_front();
            action();
        }
        Record("dismissed");
    }
    int Random(int bound) override {
        boundsSeen.push_back(bound);
        if (draws.empty()) {
            return 0;
        }
        const int value = draws.front();
        draws.pop_front();
        return value;
    }

    // The calls since the last one taken, in order.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    std::deque<int> draws;
    std::vector<int> boundsSeen;
    // Each message shown runs the next action, if any, before it is dismissed.
    std::deque<std::function<void()>> whileMessageOpen;
    ColorValue squareColor = 0;

  private:
    void Record(std::string call) { calls.push_back(std::move(call)); }

    std::vector<std::string> calls;
};

} // namespace pintaro::testing
