// A window for the session alone: records every effect, and keeps a one-shot timer on a clock
// the test moves.
#pragma once

#include "game/form1_layout.h"
#include "game/session.h"
#include "tests/fake_clock.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pintaro::testing {

class FakeForm : public FormEffects {
  public:
    // The window as its description lays it out, the focus where a session puts it first.
    explicit FakeForm(const FakeClock& clock) : clock_(clock) {
        for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
            shown.at(i) = Form1Controls.at(i).ShownAtStart();
            texts.at(i) = Form1Controls.at(i).caption;
        }
    }

    void Show(std::size_t control) override {
        shown.at(control) = true;
        Record("show " + Name(control));
    }
    void Hide(std::size_t control) override {
        shown.at(control) = false;
        Record("hide " + Name(control));
    }
    void SetText(std::size_t control, const std::string& text) override {
        texts.at(control) = text;
        Record("text " + Name(control) + " " + text);
    }
    void SetSquareColor(ColorValue color) override {
        squareColor = color;
        Record("color");
    }
    void SetFocus(std::size_t control) override {
        focused = control;
        Record("focus " + Name(control));
    }
    bool ArmTimer(std::chrono::milliseconds delay) override {
        Record("arm " + std::to_string(delay.count()));
        if (refuseTimers) {
            return false;
        }
        wakeAt = clock_.now + delay;
        return true;
    }
    void StopTimer() override {
        Record("stop timer");
        wakeAt.reset();
    }
    void OpenBox(BoxIcon icon, const std::string& text) override {
        boxes.push_back({icon, text});
        Record((icon == BoxIcon::Error ? "error box " : "box ") + text);
    }

    // The effects since they were last taken, in order.
    std::vector<std::string> TakeCalls() { return std::exchange(calls_, {}); }

    static std::string Name(std::size_t control) {
        return std::string(control == Form1Itself ? "Form1" : Form1Controls.at(control).name);
    }

    // What the window shows, from the effects alone; the test closes boxes off it.
    std::array<bool, Form1Controls.size()> shown{};
    std::array<std::string, Form1Controls.size()> texts{};
    std::size_t focused = Form1Itself;
    std::vector<Box> boxes;

    bool refuseTimers = false;
    // When the armed timer is due to wake the session, if one is armed.
    std::optional<std::chrono::milliseconds> wakeAt;
    ColorValue squareColor = 0;

  private:
    void Record(std::string call) { calls_.push_back(std::move(call)); }

    const FakeClock& clock_;
    std::vector<std::string> calls_;
};

} // namespace pintaro::testing
