// Measures, from outside, how long a player waits for the screen: from a click or key sent to the
// X server until the frame that answers it reaches the X server, as damage to the screen. Plays
// the game and a bare window that does the same painting with no game, in turn, each started
// afresh for every round: a click on the start button until the square shows, a click on the
// colour button that names the square until the verdict box is painted, and Enter on the box until
// the square shows its next colour. Any program whose window follows the game's description can be
// measured: the Qt window, or the Win32 one under Wine on the same X server.
// usage: pintaro_answer_bench ROUNDS ANSWERS GAME... -- BARE...   (needs a display)
// The bare window has one answer button, where the first colour button stands.
#include "bench/answer_layout.h"
#include "bench/monotonic_time.h"
#include "bench/report.h"
#include "game/colors.h"
#include "game/form1_layout.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using pintaro::LayoutOf;
using pintaro::bench::MillisecondsSince;
using pintaro::bench::MonotonicNanoseconds;

constexpr int CeilingMs = 20000;
// A player reads the window a moment before the first click, as the page's benchmark has it: a
// quick reader's second. Whatever the program does once it is on screen is done by then.
constexpr unsigned ReadingMicroseconds = 1'000'000;

struct Point {
    int x;
    int y;
};

Point CentreOf(const pintaro::Rect& rect) {
    return {rect.left + rect.width / 2, rect.top + rect.height / 2};
}

// A point of the square's face clear of the start button, which stands over the square's middle:
// before a game it shows the background, during one the square's colour.
constexpr Point SquareProbe = {LayoutOf(pintaro::Control::Panel1).bounds.left + 20,
                               LayoutOf(pintaro::Control::Panel1).bounds.top + 20};

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    [[nodiscard]] bool Contains(Point point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    [[nodiscard]] bool Meets(const XRectangle& area) const {
        return area.x < x + width && x < area.x + area.width && area.y < y + height &&
               y < area.y + area.height;
    }
};

// The X server as this benchmark sees it: its events, the screen's damage and its pixels.
class XServer {
  public:
    XServer() : display_(XOpenDisplay(nullptr)) {}
    ~XServer() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Whether the display has what the benchmark needs; says what is missing if not.
    bool Open() {
        if (display_ == nullptr) {
            std::fprintf(stderr, "no X display to measure on\n");
            return false;
        }
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor) ||
            !XDamageQueryExtension(display_, &damageEvent_, &error)) {
            std::fprintf(stderr, "the X server lacks XTEST or DAMAGE\n");
            return false;
        }
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        // Without a compositor, drawing into any window damages the root's pixels.
        XDamageCreate(display_, root_, XDamageReportRawRectangles);
        XSync(display_, False);
        return true;
    }

    // Waits for an event `handled` returns true for, handing it every event until then; false
    // after the ceiling.
    bool WaitFor(const std::function<bool(const XEvent&)>& handled) {
        const long long deadline = MonotonicNanoseconds() + CeilingMs * 1'000'000LL;
        while (true) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (handled(event)) {
                    return true;
                }
            }
            const long long left = deadline - MonotonicNanoseconds();
            if (left <= 0) {
                return false;
            }
            pollfd wait{ConnectionNumber(display_), POLLIN, 0};
            poll(&wait, 1, static_cast<int>(left / 1'000'000 + 1));
        }
    }

    // The area a damage event reports, or none for other events.
    [[nodiscard]] std::optional<XRectangle> Damaged(const XEvent& event) const {
        if (event.type != damageEvent_ + XDamageNotify) {
            return std::nullopt;
        }
        return reinterpret_cast<const XDamageNotifyEvent&>(event).area;
    }

    [[nodiscard]] bool IsMapOfTopLevel(const XEvent& event) const {
        return event.type == MapNotify && event.xmap.event == root_;
    }

    [[nodiscard]] std::string NameOf(Window window) const {
        char* name = nullptr;
        std::string text;
        if (XFetchName(display_, window, &name) != 0 && name != nullptr) {
            text = name;
            XFree(name);
        }
        return text;
    }

    [[nodiscard]] Box GeometryOf(Window window) const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        return {attributes.x, attributes.y, attributes.width, attributes.height};
    }

    [[nodiscard]] unsigned long PixelAt(Point point) const {
        XImage* image = XGetImage(display_, root_, point.x, point.y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return pixel;
    }

    // The colour table's entry the screen shows at `point`, if it shows one.
    [[nodiscard]] std::optional<std::size_t> ColorAt(Point point) const {
        const unsigned long pixel = PixelAt(point);
        const auto channel = [pixel](int shift) {
            return static_cast<int>((pixel >> shift) & 255);
        };
        for (std::size_t i = 0; i < pintaro::ColorValues.size(); ++i) {
            const pintaro::ColorValue color = pintaro::ColorValues.at(i);
            if (channel(16) == pintaro::RedOf(color) && channel(8) == pintaro::GreenOf(color) &&
                channel(0) == pintaro::BlueOf(color)) {
                return i;
            }
        }
        return std::nullopt;
    }

    // Forgets every event so far, such as the damage of paints already on screen.
    void DropPendingEvents() {
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    void Click(Point point) {
        XTestFakeMotionEvent(display_, -1, point.x, point.y, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }

    void MovePointer(Point point) {
        XTestFakeMotionEvent(display_, -1, point.x, point.y, CurrentTime);
        XSync(display_, False);
    }

    void PressEnter() {
        const KeyCode enter = XKeysymToKeycode(display_, XK_Return);
        XTestFakeKeyEvent(display_, enter, True, CurrentTime);
        XTestFakeKeyEvent(display_, enter, False, CurrentTime);
        XFlush(display_);
    }

  private:
    Display* display_;
    Window root_ = 0;
    int damageEvent_ = 0;
};

// One wait: its wall time, and the processor time the program's main thread spent in it, which a
// machine busy with other work does not stretch.
struct Wait {
    double wallMs = 0;
    double processorMs = 0;
};

struct Latencies {
    std::vector<Wait> start;
    std::vector<Wait> verdict;
    std::vector<Wait> answer;
};

// The processor time the process's main thread has run for so far, from the scheduler's own
// account (nanoseconds, unlike the ticks of /proc/PID/stat).
double ProcessorMs(pid_t process) {
    const std::string path = "/proc/" + std::to_string(process) + "/schedstat";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return 0;
    }
    unsigned long long ranNs = 0;
    const int read = std::fscanf(file, "%llu", &ranNs);
    std::fclose(file);
    return read == 1 ? static_cast<double>(ranNs) / 1e6 : 0;
}

// One started program, measured through its window; ended when this goes.
class Round {
  public:
    Round(XServer& screen, const std::vector<char*>& command, bool oneAnswerButton)
        : screen_(screen), oneAnswerButton_(oneAnswerButton), command_(command.front()) {
        std::vector<char*> argv = command;
        argv.push_back(nullptr);
        if (posix_spawnp(&child_, argv.front(), nullptr, nullptr, argv.data(), environ) != 0) {
            child_ = 0;
        }
    }
    ~Round() {
        if (child_ != 0) {
            kill(child_, SIGTERM);
            waitpid(child_, nullptr, 0);
            // The next round must not mistake this window for its own.
            if (window_ != 0) {
                screen_.WaitFor([this](const XEvent& event) {
                    return event.type == UnmapNotify && event.xunmap.window == window_;
                });
            }
        }
    }
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;

    // Plays a start and `answers` right answers, adding each wait to `latencies`; false, having
    // said why, if the window did not answer as the game does.
    bool Play(int answers, Latencies& latencies) {
        if (child_ == 0) {
            return Fail("could not start the program");
        }
        if (!FindWindow()) {
            return Fail("no window titled as the game was shown and painted");
        }
        usleep(ReadingMicroseconds);
        screen_.DropPendingEvents();
        const std::optional<Wait> start = Measure(
            [this] {
                screen_.Click(Client(CentreOf(LayoutOf(pintaro::Control::Button11).bounds)));
            },
            SquareShows(std::nullopt));
        if (!start) {
            return Fail("the square did not show after a click on the start button");
        }
        latencies.start.push_back(*start);
        for (int answer = 0; answer < answers; ++answer) {
            if (!Answer(latencies)) {
                return false;
            }
        }
        return true;
    }

  private:
    bool Fail(const char* what) const {
        std::fprintf(stderr, "%s: %s\n", command_.c_str(), what);
        return false;
    }

    // The screen's point at `point` of the window's client area. A window drawn by Wine without a
    // window manager carries its own frame, the same width on the sides and the bottom.
    [[nodiscard]] Point Client(Point point) const {
        const int side = (frame_.width - pintaro::ClientWidth) / 2;
        const int top = frame_.height - pintaro::ClientHeight - side;
        return {frame_.x + side + point.x, frame_.y + top + point.y};
    }

    bool FindWindow() {
        const bool mapped = screen_.WaitFor([this](const XEvent& event) {
            if (!screen_.IsMapOfTopLevel(event) ||
                screen_.NameOf(event.xmap.window) != pintaro::ApplicationTitle) {
                return false;
            }
            window_ = event.xmap.window;
            frame_ = screen_.GeometryOf(window_);
            return true;
        });
        return mapped && screen_.WaitFor([this](const XEvent& event) {
            const std::optional<XRectangle> area = screen_.Damaged(event);
            return area && frame_.Meets(*area);
        });
    }

    // The time from `act` until `done` says the screen shows its outcome.
    std::optional<Wait> Measure(const std::function<void()>& act,
                                const std::function<bool(const XEvent&)>& done) {
        const double processorBefore = ProcessorMs(child_);
        const long long startNs = MonotonicNanoseconds();
        act();
        if (!screen_.WaitFor(done)) {
            return std::nullopt;
        }
        return Wait{MillisecondsSince(startNs), ProcessorMs(child_) - processorBefore};
    }

    // Whether `event` brought the square's face on screen in a colour of the table other than
    // `before`; remembers it.
    bool SquareShows(std::optional<std::size_t> before, const XEvent& event) {
        const std::optional<XRectangle> area = screen_.Damaged(event);
        const Point probe = Client(SquareProbe);
        if (!area || !Box{area->x, area->y, area->width, area->height}.Contains(probe)) {
            return false;
        }
        const std::optional<std::size_t> now = screen_.ColorAt(probe);
        if (!now || now == before) {
            return false;
        }
        shown_ = *now;
        return true;
    }
    std::function<bool(const XEvent&)> SquareShows(std::optional<std::size_t> before) {
        return [this, before](const XEvent& event) { return SquareShows(before, event); };
    }

    bool Answer(Latencies& latencies) {
        const int button = oneAnswerButton_ ? 0 : static_cast<int>(shown_);
        Window box = 0;
        Box boxArea;
        const std::optional<Wait> verdict = Measure(
            [&] { screen_.Click(Client(CentreOf(pintaro::bench::ColorButtonBounds(button)))); },
            [&](const XEvent& event) {
                if (box == 0) {
                    if (screen_.IsMapOfTopLevel(event) && event.xmap.window != window_) {
                        box = event.xmap.window;
                        boxArea = screen_.GeometryOf(box);
                    }
                    return false;
                }
                const std::optional<XRectangle> area = screen_.Damaged(event);
                return area && boxArea.Meets(*area);
            });
        if (!verdict) {
            return Fail("no box was painted after a click on the colour button");
        }
        latencies.verdict.push_back(*verdict);
        // Keys go where the pointer is when the box has not taken the focus itself.
        screen_.MovePointer({boxArea.x + boxArea.width / 2, boxArea.y + boxArea.height / 2});
        const std::optional<Wait> answer =
            Measure([this] { screen_.PressEnter(); }, SquareShows(shown_));
        if (!answer) {
            return Fail("the square did not take a new colour after Enter on the verdict box");
        }
        latencies.answer.push_back(*answer);
        return true;
    }

    XServer& screen_;
    bool oneAnswerButton_;
    std::string command_;
    pid_t child_ = 0;
    Window window_ = 0;
    Box frame_;
    std::size_t shown_ = 0;
};

void PrintFigures(const char* what, const std::vector<Wait>& gameWaits,
                  const std::vector<Wait>& bareWaits) {
    using pintaro::bench::FrameMs;
    using pintaro::bench::Percentile;
    using pintaro::bench::PrintFigure;
    using pintaro::bench::Values;
    const std::vector<double> game = Values(gameWaits, &Wait::wallMs);
    const std::vector<double> bare = Values(bareWaits, &Wait::wallMs);
    const double gameMedian = Percentile(game, 0.5);
    const double bareMedian = Percentile(bare, 0.5);
    char label[64];
    std::snprintf(label, sizeof label, "%s (median, %zu)", what, game.size());
    PrintFigure(label, gameMedian, bareMedian, "ms", "-");
    PrintFigure("  over bare, median", gameMedian - bareMedian, FrameMs, "ms", "<= 1 frame");
    PrintFigure("  main thread's processor time, median",
                Percentile(Values(gameWaits, &Wait::processorMs), 0.5),
                Percentile(Values(bareWaits, &Wait::processorMs), 0.5), "ms", "-");
    // The spread, for judging the noise of a busy machine.
    std::fprintf(stderr,
                 "%s: game %.2f-%.2f ms (10th-90th %.2f-%.2f), bare %.2f-%.2f ms (%.2f-%.2f)\n",
                 what, Percentile(game, 0), Percentile(game, 1), Percentile(game, 0.1),
                 Percentile(game, 0.9), Percentile(bare, 0), Percentile(bare, 1),
                 Percentile(bare, 0.1), Percentile(bare, 0.9));
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> commands[2];
    int which = 0;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--" && which == 0) {
            which = 1;
        } else {
            commands[which].push_back(argv[i]);
        }
    }
    if (argc < 3 || commands[0].empty() || commands[1].empty()) {
        std::fprintf(stderr, "usage: %s ROUNDS ANSWERS GAME... -- BARE...\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const int answers = std::atoi(argv[2]);
    XServer screen;
    if (!screen.Open()) {
        return 1;
    }
    Latencies latencies[2];
    // One unmeasured round of each first, so that both find the same warm caches.
    for (int warm = 0; warm < 2; ++warm) {
        Latencies ignored;
        if (!Round(screen, commands[warm], warm == 1).Play(1, ignored)) {
            return 1;
        }
    }
    for (int round = 0; round < rounds; ++round) {
        // Alternating, and swapping which goes first, spreads any drift of the machine evenly.
        for (int turn = 0; turn < 2; ++turn) {
            const int program = (round + turn) % 2;
            if (!Round(screen, commands[program], program == 1).Play(answers, latencies[program])) {
                return 1;
            }
        }
    }
    pintaro::bench::PrintFigureHeader();
    PrintFigures("start click to square", latencies[0].start, latencies[1].start);
    PrintFigures("answer click to verdict box", latencies[0].verdict, latencies[1].verdict);
    PrintFigures("Enter on box to next square", latencies[0].answer, latencies[1].answer);
    return 0;
}
