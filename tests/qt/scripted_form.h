// The real main window with the seams a scripted player needs: seeded colour draws, ticks on
// demand, and word of every message as it opens and closes.
#pragma once

#include "qt/form1.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTimer>
#include <QTimerEvent>

#include <limits>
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

class ScriptedForm : public TForm1 {
  public:
    ScriptedForm(quint32 drawSeed, FormListener& listener)
        : listener_(listener), draws_(drawSeed), timer_(*findChild<QTimer*>("Timer1")) {
        // Only the script ticks: a real second passing would add a tick the seed did not choose.
        timer_.setInterval(std::numeric_limits<int>::max());
    }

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

    // A tick as the event loop delivers it: only while Timer1 runs.
    void Tick() {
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
