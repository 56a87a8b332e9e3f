// Plays the player's part while the code under test waits in a modal message box.
#pragma once

#include "tests/qt/event_ceiling.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <utility>

namespace pintaro::testing {

// Presses a key the way the player does: through the window system, to the window's focus.
inline void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

// Steps run one after the other from a polling timer, which keeps firing inside the nested
// event loops of the boxes. A step must not open a box itself, or the polling would stall.
class BoxScript : public QObject {
  public:
    BoxScript() {
        connect(&poll_, &QTimer::timeout, this, &BoxScript::Poll);
        poll_.start(1);
        sinceLastStep_.start();
    }

    // The next box to open is handed to the action, which may leave it open.
    BoxScript& OnBox(std::function<void(QMessageBox&)> action) {
        steps_.emplace_back([this, action = std::move(action)] {
            QMessageBox* box = NewBox();
            if (box != nullptr) {
                action(*box);
            }
            return box != nullptr;
        });
        return *this;
    }

    // Once the condition holds, runs the action.
    BoxScript& When(std::function<bool()> condition, std::function<void()> action) {
        steps_.emplace_back([condition = std::move(condition), action = std::move(action)] {
            if (condition()) {
                action();
                return true;
            }
            return false;
        });
        return *this;
    }

    [[nodiscard]] bool Finished() const { return steps_.empty(); }
    [[nodiscard]] bool TimedOut() const { return timedOut_; }
    // The text of every box seen, in the order they opened.
    [[nodiscard]] const QStringList& Texts() const { return texts_; }

  private:
    static constexpr qint64 StepTimeoutMs = EventCeilingMs;

    QMessageBox* NewBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->property("seen").toBool()) {
            return nullptr;
        }
        box->setProperty("seen", true);
        texts_.append(box->text());
        return box;
    }

    void Poll() {
        if (timedOut_) {
            // Unwinds whatever is still open, one box a poll, so that the test can fail.
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->close();
            }
            return;
        }
        if (steps_.empty()) {
            // A box nobody expected is recorded and dismissed, so the test fails instead of
            // hanging.
            if (QMessageBox* box = NewBox()) {
                Press(*box, Qt::Key_Escape);
            }
            return;
        }
        if (steps_.front()()) {
            steps_.pop_front();
            sinceLastStep_.restart();
        } else if (sinceLastStep_.elapsed() > StepTimeoutMs) {
            timedOut_ = true;
            steps_.clear();
        }
    }

    QTimer poll_;
    QElapsedTimer sinceLastStep_;
    std::deque<std::function<bool()>> steps_;
    QStringList texts_;
    bool timedOut_ = false;
};

} // namespace pintaro::testing
