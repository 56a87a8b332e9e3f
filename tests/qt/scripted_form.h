// The real main window with the seams a scripted player needs: a fixed seed, seconds that pass
// only on demand, and word of every box as it opens and closes.
#pragma once

#include "qt/form1.h"
#include "tests/fake_clock.h"

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

#include <cstdint>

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

    // Runs once inside the box's own event loop, as soon as the box is open: the player's turn.
    virtual void BoxOpen() {}
    // The box was dismissed, and the game is about to hear of it.
    virtual void BoxClosed() {}
};

// Made before the window, whose countdown reads it from the start.
struct ScriptClock {
    FakeClock clock;
};

class ScriptedForm : private ScriptClock, public TForm1 {
  public:
    // Only the script moves the clock: a real second passing adds no tick the seed did not choose.
    ScriptedForm(std::uint32_t seed, FormListener& listener)
        : session_(*this, clock, seed), listener_(listener) {
        FormCreate(session_);
    }

    // The game the window shows.
    [[nodiscard]] const Session& Game() const { return session_; }

    // A second passes, and Timer1 wakes as the event loop would wake it: only while it runs.
    void Tick() {
        clock.now += std::chrono::seconds(1);
        QTimer& timer = Timer1();
        if (timer.isActive()) {
            QTimerEvent tick(timer.timerId());
            QCoreApplication::sendEvent(&timer, &tick);
        }
    }

    [[nodiscard]] QTimer& Timer1() const { return *findChild<QTimer*>("Timer1"); }

  protected:
    void ExecBox(BoxIcon icon, const QString& text) override {
        // Queued now, delivered by the box's loop: nothing else turns the event loop before it.
        QMetaObject::invokeMethod(
            this, [this] { listener_.BoxOpen(); }, Qt::QueuedConnection);
        TForm1::ExecBox(icon, text);
        listener_.BoxClosed();
    }

  private:
    Session session_;
    FormListener& listener_;
};

} // namespace pintaro::testing
