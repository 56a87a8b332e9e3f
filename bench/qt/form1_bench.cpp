// Measures the real window off screen: how long a click on a colour button takes to bring up the
// verdict, what a score change repaints, and how regularly the countdown ticks.
// usage: pintaro_form1_bench [CLICKS=500] [TICKS=15]
#include "bench/report.h"
#include "game/form1_layout.h"
#include "tests/qt/form_fixture.h"
#include "tests/qt/paint_regions.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>

#include <cstdlib>
#include <vector>

namespace pintaro::bench {

using testing::FormFixture;
using testing::PaintRegions;

constexpr double TickMs = TimerPeriodMilliseconds;
constexpr double TickErrorMs = 5;
constexpr double GameErrorMs = 10;

double MillisecondsSince(const QElapsedTimer& clock, qint64 startNs) {
    return static_cast<double>(clock.nsecsElapsed() - startNs) / 1e6;
}

// Times each verdict box from the release of the mouse button to the box's Show event and to the
// end of its first paint, then closes it.
class VerdictTimer : public QObject {
  public:
    VerdictTimer() { clock_.start(); }

    void Released() { releasedNs_ = clock_.nsecsElapsed(); }

    std::vector<double> shown;
    std::vector<double> painted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box == nullptr) {
            return false;
        }
        if (event->type() == QEvent::Show) {
            shown.push_back(MillisecondsSince(clock_, releasedNs_));
        } else if (event->type() == QEvent::Paint && !box->property("painted").toBool()) {
            box->setProperty("painted", true);
            // Its paint is done and on its way to the screen once the loop is about to wait.
            connect(
                QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, box,
                [this, box] {
                    painted.push_back(MillisecondsSince(clock_, releasedNs_));
                    box->close();
                },
                Qt::SingleShotConnection);
        }
        return false;
    }

  private:
    QElapsedTimer clock_;
    qint64 releasedNs_ = 0;
};

QtMessageHandler standardMessageHandler = nullptr;

// The offscreen platform warns each time a message box sizes itself; nothing is wrong.
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains("propagateSizeHints")) {
        standardMessageHandler(type, context, text);
    }
}

class Form1Bench : FormFixture {
  public:
    // Each of these prints its figures, and returns whether it could measure them all.
    bool ClickToVerdict(int clicks) {
        OpenForm();
        Click(Button("Button11"));
        VerdictTimer timer;
        QApplication::instance()->installEventFilter(&timer);
        for (int click = 0; click < clicks; ++click) {
            // Right and wrong answers in turn: the right one also draws a new colour.
            QWidget* button = click % 2 == 0 ? RightButton() : &WrongButton();
            if (button == nullptr) {
                std::fprintf(stderr, "no button names the colour on the square\n");
                break;
            }
            const QPoint centre = button->mapTo(Form1, button->rect().center());
            QTest::mousePress(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
            timer.Released();
            QTest::mouseRelease(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
            // The box opens once the click is handled; the next click waits for its dismissal.
            if (!QTest::qWaitFor([this] { return Game().Boxes().empty(); })) {
                std::fprintf(stderr, "a verdict box was never dismissed\n");
                break;
            }
        }
        QApplication::instance()->removeEventFilter(&timer);
        CloseForm();

        char label[64];
        std::snprintf(label, sizeof label, "click to verdict shown, p50 (%zu clicks)",
                      timer.shown.size());
        PrintFigure(label, Percentile(timer.shown, 0.5), FrameMs, "ms", "-");
        std::snprintf(label, sizeof label, "click to verdict shown, p99 (%zu clicks)",
                      timer.shown.size());
        PrintFigure(label, Percentile(timer.shown, 0.99), FrameMs, "ms", "< 1 frame at 60 Hz");
        std::snprintf(label, sizeof label, "click to verdict painted, p99 (%zu clicks)",
                      timer.painted.size());
        PrintFigure(label, Percentile(timer.painted, 0.99), FrameMs, "ms", "< 1 frame at 60 Hz");
        PrintFigure("click to verdict painted, slowest", Percentile(timer.painted, 1), FrameMs,
                    "ms", "-");
        return timer.painted.size() == static_cast<std::size_t>(clicks);
    }

    bool ScoreChangeRepaint() {
        OpenForm();
        Click(Button("Button11"));
        QTest::qWait(50);
        const QLabel& score = Label("Label2");
        const QRect before = score.geometry();
        PaintRegions window(*Form1);
        Form1->SetText(IndexOf(Control::Label2), "Score : 1000 Pts");
        const QRegion extent = QRegion(before) + score.geometry();
        QTest::qWait(50);
        CloseForm();
        PrintFigure("score change: pixels repainted",
                    static_cast<double>(PaintRegions::Area(window.Painted())),
                    static_cast<double>(PaintRegions::Area(extent)), "px",
                    "<= label's old + new extent");
        PrintFigure("  of which outside the label's extent",
                    static_cast<double>(PaintRegions::Area(window.Painted() - extent)),
                    static_cast<double>(PaintRegions::Area(extent)), "px", "0");
        return !window.Painted().isEmpty();
    }

    bool Countdown(int ticks) {
        OpenForm();
        auto& timer = Named<QTimer>("Timer1");
        // A plain event loop: waiting in QTest::qWait would sleep between its rounds and make
        // the ticks late.
        QEventLoop loop;
        TickRecorder recorder(timer, ticks, loop);
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
        giveUp.start(static_cast<int>((ticks + 2) * TickMs));
        recorder.clock.start();
        Click(Button("Button11"));
        loop.exec();
        CloseForm();
        if (recorder.ticksNs.empty()) {
            std::fprintf(stderr, "the countdown did not tick\n");
            return false;
        }

        // The first tick follows the click that starts the game, each later one the tick before.
        const auto ticked = recorder.ticksNs.size();
        const double first = static_cast<double>(recorder.ticksNs.front()) / 1e6;
        std::vector<double> intervals;
        std::vector<double> errors;
        for (std::size_t tick = 1; tick < ticked; ++tick) {
            const double interval =
                static_cast<double>(recorder.ticksNs.at(tick) - recorder.ticksNs.at(tick - 1)) /
                1e6;
            intervals.push_back(interval);
            errors.push_back(std::abs(interval - TickMs));
        }
        const double lastError = std::abs(static_cast<double>(recorder.ticksNs.back()) / 1e6 -
                                          TickMs * static_cast<double>(ticked));
        char label[64];
        PrintFigure("countdown: click to first tick", first, TickMs, "ms", "1000 +- 5 ms");
        std::snprintf(label, sizeof label, "countdown: tick to tick, median (%zu)",
                      intervals.size());
        PrintFigure(label, Percentile(intervals, 0.5), TickMs, "ms", "1000 +- 5 ms");
        // Errors are held against what the target allows, so that a ratio under 1 meets it.
        std::snprintf(label, sizeof label, "countdown: tick to tick, worst error (%zu)",
                      errors.size());
        PrintFigure(label, Percentile(errors, 1), TickErrorMs, "ms", "<= 5 ms");
        std::snprintf(label, sizeof label, "countdown: error at tick %zu from the click", ticked);
        PrintFigure(label, lastError, GameErrorMs, "ms", "<= 10 ms at the last tick");
        return ticked == static_cast<std::size_t>(ticks);
    }

  private:
    // Notes when each tick reaches the timer, before the window handles it.
    class TickRecorder : public QObject {
      public:
        TickRecorder(QTimer& timer, int ticks, QEventLoop& loop) : ticks_(ticks), loop_(loop) {
            timer.installEventFilter(this);
        }
        QElapsedTimer clock;
        std::vector<qint64> ticksNs;

      protected:
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            if (event->type() == QEvent::Timer) {
                ticksNs.push_back(clock.nsecsElapsed());
                if (ticksNs.size() == static_cast<std::size_t>(ticks_)) {
                    loop_.quit();
                }
            }
            return false;
        }

      private:
        int ticks_;
        QEventLoop& loop_;
    };
};

} // namespace pintaro::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    pintaro::bench::standardMessageHandler =
        qInstallMessageHandler(pintaro::bench::DropSizeHintWarnings);
    const QApplication application(argc, argv);
    const int clicks = argc > 1 ? std::atoi(argv[1]) : 500;
    const int ticks = argc > 2 ? std::atoi(argv[2]) : 15;
    pintaro::bench::Form1Bench bench;
    pintaro::bench::PrintFigureHeader();
    bool measured = bench.ScoreChangeRepaint();
    measured = bench.ClickToVerdict(clicks) && measured;
    if (ticks > 0) {
        measured = bench.Countdown(ticks) && measured;
    }
    return measured ? 0 : 1;
}
