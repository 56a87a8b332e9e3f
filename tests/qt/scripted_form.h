// The real main window with the seams a scripted player needs: seeded colour draws, seconds that
// pass only on demand, and word of every message as it opens and closes.
#pragma once

#include "qt/form1.h"
#include "tests/fake_clock.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTimer>
#include <QTimerEvent>

#include <string>

namespace pintaro::testing {

// What a scripted player hears of the window while it plays.
class FormListener {
  public:
    FormListener() = default;
    FormListener(const FormListener&) = delete;
    FormListener& operator=(const FormListener&) = delete;
    FormListener(FormListener&&) = delete;
    FormListener& operator=(FormListener&&) = delete;
    virtual ~FormListener() = default;

    // The rules asked for a message; its box is about to open.
    virtual void MessageAsked(const std::string& /*text*/) {}
    // Runs once inside the box's own event loop, as soon as the box is open: the player's turn.
    virtual void MessageOpen() {}
    // The box was dismissed and the rules are about to go on.
    virtual void MessageDismissed() {}
    virtual void SquareColorSet(ColorValue /*color*/) {}
};

// Made before the window, whose countdown reads it from the start.
struct ScriptClock {
    FakeClock clock;
};

class ScriptedForm : private ScriptClock, public TForm1 {
  public:
    // Only the script moves the clock: a real second passing adds no tick the seed did not choose.
    ScriptedForm(quint32 drawSeed, FormListener& listener)
        : TForm1(clock), listener_(listener), draws_(drawSeed),
          timer_(*findChild<QTimer*>("Timer1")) {}

    void ShowMessage(const std::string& text) override {
        listener_.MessageAsked(text);
        // Queued now, delivered by the box's loop: nothing else turns the event loop before it.
        QMetaObject::invokeMethod(
            this, [this] { listener_.MessageOpen(); }, Qt::QueuedConnection);
        ++openMessages_;
        TForm1::ShowMessage(text);
        --openMessages_;
        listener_.MessageDismissed();
    }

    void SetSquareColor(ColorValue color) override {
        listener_.SquareColorSet(color);
        TForm1::SetSquareColor(color);
    }

    // Draws from the seed, so that a run can be replayed.
    int Random(int bound) override { return draws_.bounded(bound); }

    // A second passes, and Timer1 wakes as the event loop would wake it: only while it runs.
    void Tick() {
        clock.now += std::chrono::seconds(1);
        if (timer_.isActive()) {
            QTimerEvent tick(timer_.timerId());
            QCoreApplication::sendEvent(&timer_, &tick);
        }
    }

    [[nodiscard]] const QTimer& Timer1() const { return timer_; }
    // Messages asked for whose ShowMessage has not returned yet.
    [[nodiscard]] int OpenMessages() const { return openMessages_; }

  private:
    FormListener& listener_;
    QRandomGenerator draws_;
    QTimer& timer_;
    int openMessages_ = 0;
};

} // namespace pintaro::testing
