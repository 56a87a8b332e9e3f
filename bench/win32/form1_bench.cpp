// The real window, measured in-process: click to verdict box shown, and the countdown's ticks
// against the start of the game. Usage: win32_form1_bench CLICKS TICKS
#include "bench/report.h"
#include "game/form1_layout.h"
#include "game/rules.h"
#include "tests/win32/form_thread.h"
#include "win32/utf16_conversion.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pintaro::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double TickMs = TimerPeriodMilliseconds;
// One Windows clock quantum either way for a tick, a little more for the hundredth.
constexpr double TickErrorMs = 16.0;
constexpr double GameErrorMs = 20.0;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The window with the system's own timer, noting when the game starts and when each tick writes
// the seconds.
class TimedForm : public testing::TestForm {
  public:
    using TestForm::TestForm;

    // The start writes the whole game's seconds, and each tick the seconds left.
    void SetText(std::size_t control, const std::string& text) override {
        if (control == IndexOf(Control::Label3)) {
            const std::lock_guard lock(mutex_);
            if (text == Decimal(GameSeconds)) {
                start_ = Clock::now();
                ticks_.clear();
            } else {
                ticks_.push_back(Clock::now());
            }
        }
        TestForm::SetText(control, text);
    }
    std::pair<Clock::time_point, std::vector<Clock::time_point>> Ticks() {
        const std::lock_guard lock(mutex_);
        return {start_, ticks_};
    }

  private:
    std::mutex mutex_;
    Clock::time_point start_;
    std::vector<Clock::time_point> ticks_;
};

// The floor: the system's own box, shown by a thread that does nothing else.
class BareBoxes {
  public:
    BareBoxes()
        : thread_([this] {
              const std::wstring verdict = Widen(RightVerdict);
              const std::wstring title = Widen(ApplicationTitle);
              MSG message{};
              // The thread's queue exists once it asks for a message.
              PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
              threadId_ = GetCurrentThreadId();
              while (GetMessageW(&message, nullptr, 0, 0) > 0) {
                  if (message.message == WM_APP) {
                      MessageBoxW(nullptr, verdict.c_str(), title.c_str(), MB_OK);
                  }
              }
          }) {
        while (threadId_ == 0) {
            Sleep(1);
        }
    }
    ~BareBoxes() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    BareBoxes(const BareBoxes&) = delete;
    BareBoxes& operator=(const BareBoxes&) = delete;
    BareBoxes(BareBoxes&&) = delete;
    BareBoxes& operator=(BareBoxes&&) = delete;

    void Show() { PostThreadMessageW(threadId_, WM_APP, 0, 0); }

  private:
    std::atomic<DWORD> threadId_{0};
    std::thread thread_;
};

// From the request to the box being on screen, found the way the tests find it.
double TimeToBox(const std::function<void()>& request) {
    const auto begin = Clock::now();
    request();
    HWND box = nullptr;
    while (box == nullptr && MillisecondsBetween(begin, Clock::now()) < 5000) {
        box = testing::OpenBox();
    }
    const double shown = MillisecondsBetween(begin, Clock::now());
    if (box == nullptr) {
        std::fprintf(stderr, "no box came\n");
        std::exit(1);
    }
    testing::PressOk(box);
    while (testing::OpenBox() != nullptr) {
        Sleep(1);
    }
    return shown;
}

void MeasureClicks(int clicks) {
    testing::FormThread form;
    BareBoxes bare;
    std::vector<double> shown;
    std::vector<double> bareShown;
    // In turn, so that the machine's load falls on both alike.
    for (int i = 0; i < clicks; ++i) {
        shown.push_back(TimeToBox([&] { PostMessageW(form.Button(1 + i % 10), BM_CLICK, 0, 0); }));
        form.Settle();
        bareShown.push_back(TimeToBox([&] { bare.Show(); }));
    }
    std::fprintf(stderr, "the system's own box alone: median %.2f ms, p99 %.2f ms\n",
                 Percentile(bareShown, 0.5), Percentile(bareShown, 0.99));
    PrintFigure("click to verdict box shown, median", Percentile(shown, 0.5),
                Percentile(bareShown, 0.5), "ms", "- (baseline: a bare box)");
    PrintFigure("click to verdict box shown, p99", Percentile(shown, 0.99), FrameMs, "ms",
                "< 16 ms");
    PrintFigure("  a bare box of the system shown, p99", Percentile(bareShown, 0.99), FrameMs, "ms",
                "(the floor)");
}

void MeasureCountdown(int ticks) {
    TimedForm* timed = nullptr;
    testing::FormThread form(
        SW_SHOWNORMAL, [](testing::TestForm& window) { window.systemTicks = true; },
        // On the system's own clock rather than the test's: this measures real time.
        [&timed](HINSTANCE instance, const MonotonicClock& /*testClock*/) {
            auto made = std::make_unique<TimedForm>(instance, SystemClock());
            timed = made.get();
            return std::unique_ptr<testing::TestForm>(std::move(made));
        });
    std::fprintf(stderr, "countdown: %d ticks, about %d s\n", ticks, ticks);
    form.Click(form.Button(11));
    const auto waitUntil = Clock::now() + std::chrono::seconds(ticks + 5);
    while (timed->Ticks().second.size() < static_cast<std::size_t>(ticks) &&
           Clock::now() < waitUntil) {
        Sleep(100);
    }
    const auto [start, times] = timed->Ticks();
    if (times.size() < static_cast<std::size_t>(ticks) || ticks < 2) {
        std::fprintf(stderr, "%zu ticks came, %d expected\n", times.size(), ticks);
        std::exit(1);
    }
    std::vector<double> intervals;
    std::vector<double> errors;
    for (std::size_t k = 0; k < static_cast<std::size_t>(ticks); ++k) {
        const double sinceStart = MillisecondsBetween(start, times[k]);
        errors.push_back(std::abs(sinceStart - TickMs * static_cast<double>(k + 1)));
        if (k > 0) {
            const double interval = MillisecondsBetween(times[k - 1], times[k]);
            intervals.push_back(interval);
            std::fprintf(stderr, "tick %zu: %.2f ms after the one before\n", k + 1, interval);
        }
    }
    std::vector<double> intervalErrors;
    intervalErrors.reserve(intervals.size());
    for (const double interval : intervals) {
        intervalErrors.push_back(std::abs(interval - TickMs));
    }
    PrintFigure("countdown: start to first tick", MillisecondsBetween(start, times[0]), TickMs,
                "ms", "1000 +- 16 ms");
    PrintFigure("countdown: tick to tick, median", Percentile(intervals, 0.5), TickMs, "ms",
                "1000 +- 16 ms");
    PrintFigure("countdown: tick to tick, furthest from 1 s", Percentile(intervalErrors, 1),
                TickErrorMs, "ms", "<= 16 ms");
    const std::string last = "countdown: tick " + std::to_string(ticks) + " from its due time";
    PrintFigure(last.c_str(), errors.back(), GameErrorMs, "ms", "<= 20 ms at the last tick");
}

} // namespace
} // namespace pintaro::bench

int main(int argc, char* argv[]) {
    const int clicks = argc > 1 ? std::atoi(argv[1]) : 200;
    // A whole game unless fewer ticks are asked for: the game ends after its last.
    const int ticks =
        std::min(argc > 2 ? std::atoi(argv[2]) : pintaro::GameSeconds, pintaro::GameSeconds);
    pintaro::bench::PrintFigureHeader();
    pintaro::bench::MeasureClicks(clicks);
    pintaro::bench::MeasureCountdown(ticks);
    return 0;
}
