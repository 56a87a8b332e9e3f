// A seeded random player on the real window: clicks, keys, ticks and dismissed boxes in random
// order, with what the window shows checked against the game's own state after every event.
// Usage: win32_form1_soak [EVENTS [SEED]]; the seed is drawn at random when not given, and printed.
#include "tests/win32/form_thread.h"

#include "game/rules.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace pintaro::testing {
namespace {

constexpr long long DefaultEvents = 3000;
constexpr std::size_t EventsRemembered = 25;

// The buttons of the window's table: the colour buttons and the start button.
std::vector<const ControlLayout*> Buttons() {
    // Holds pointers into Form1Controls rather than copies, so the table must outlive the list.
    std::vector<const ControlLayout*> buttons;
    for (const ControlLayout& control : Form1Controls) {
        if (control.kind == ControlKind::Button) {
            buttons.push_back(&control);
        }
    }
    return buttons;
}

// Walks the top-level windows from the top of the Z order down. "#32770" is the system's class for
// dialogs, message boxes among them; the title keeps out other programs' dialogs. A class name too
// long for the buffer is cut to 15 characters and so cannot match.
int CountBoxes() {
    int count = 0;
    for (HWND window = GetTopWindow(nullptr); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        count += std::wstring_view(name) == L"#32770" && IsWindowVisible(window) != FALSE &&
                         TextOf(window) == ApplicationTitle
                     ? 1
                     : 0;
    }
    return count;
}

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

// What the game says the window shows, read at one moment on the window's thread.
struct GameState {
    Phase phase = Phase::Idle;
    // Both arrays are indexed like Form1Controls: entry i belongs to control i.
    std::array<bool, Form1Controls.size()> shown{};
    std::array<std::string, Form1Controls.size()> texts;
    ColorValue squareColor = 0;
    // An index into Form1Controls, or Form1Itself when no control has the focus; check for that
    // value before using it as an index.
    std::size_t focused = Form1Itself;
    // The last entry is the box on top, the one that takes the next dismissal.
    std::vector<Box> boxes;
};

// Copies everything out of the session, so that the result stays valid after the window's thread
// moves on. It must run on that thread, as it does through Read and OnWindowThread. The
// initialisers follow the order of the fields; the two arrays start empty and are filled in the
// loop.
GameState StateOf(const Session& game) {
    GameState state{game.CurrentPhase(), {}, {}, game.SquareColor(), game.Focused(), game.Boxes()};
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        state.shown.at(i) = game.Shown(i);
        state.texts.at(i) = game.Text(i);
    }
    return state;
}

// Chooses each event from the game's state after the one before, lets the window handle it, then
// takes a new state and compares the screen with it. The player is used from one thread and the
// window lives on another, so events are mostly posted, and must be settled before the comparison.
class Player {
  public:
    Player(FormThread& form, unsigned seed)
        : form_(form), random_(seed), game_(form.Read(StateOf)) {}

    // Plays one event and checks the window; false at the first difference from the game.
    bool Play() {
        const std::string event = PlayOne();
        Remember(event);
        form_.Settle();
        // On the window's thread, where reading its windows costs no switch between threads.
        form_.OnWindowThread([this] {
            // Kept for Count, which finds starts, ends and new boxes by comparing the two states.
            // Play reads failure_ straight after this call, so it relies on the work being
            // finished when OnWindowThread returns.
            const GameState before = game_;
            game_ = StateOf(form_.Form().Game());
            Count(before);
            failure_ = Difference();
        });
        return failure_.empty();
    }

    // The totals are printed for every run, the difference and the last events only for a failed
    // one. The events are listed oldest first, so the one that failed is the last line.
    void Report(long long played) const {
        if (!failure_.empty()) {
            std::fprintf(stderr, "after %lld events: %s\nlast events:\n", played, failure_.c_str());
            for (const std::string& event : recent_) {
                std::fprintf(stderr, "  %s\n", event.c_str());
            }
        }
        std::printf("%lld events, %d games started, %d ended (%d under another box), %d boxes "
                    "opened, at most %zu open at once\n",
                    played, gamesStarted_, gamesEnded_, gamesEndedUnderABox_, boxesOpened_,
                    mostBoxesOpen_);
    }

  private:
    // Gives 0 to bound - 1, since the distribution includes both ends: Draw(4) gives 0, 1, 2 or 3.
    // The bound must be at least 1.
    int Draw(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    std::string PlayOne() {
        // With no box open, a tick has one chance in four, a click two and a key one. With a box
        // open the draw stops at 2, so keys to the window drop out: one chance in three for a
        // tick, two for a dismissal. Ticks go on under a box so that a game can also end there.
        switch (Draw(game_.boxes.empty() ? 4 : 3)) {
        case 0:
            return Tick();
        case 1:
        case 2:
            return game_.boxes.empty() ? Click() : Dismiss();
        default:
            return Key();
        }
    }

    std::string Tick() {
        // The clock moves before the message is posted; the other way round, the window could
        // handle the shot before the second was due.
        form_.Clock().Advance(1s);
        PostMessageW(form_.Window(), WM_TIMER, Timer1Id, 0);
        return "tick";
    }

    std::string Click() {
        const ControlLayout& layout =
            *buttons_.at(static_cast<std::size_t>(Draw(static_cast<int>(buttons_.size()))));
        const std::string name(layout.name);
        HWND button = form_.Control(name);
        // BM_CLICK goes straight to the control, not through the mouse, so hidden buttons have to
        // be ruled out here. The skipped click still counts as an event.
        if (IsWindowVisible(button) == FALSE) {
            return "no click on hidden " + name;
        }
        PostMessageW(button, BM_CLICK, 0, 0);
        return "click " + name;
    }

    std::string Key() {
        static constexpr WORD Keys[] = {VK_TAB,   VK_SPACE, VK_RETURN, VK_LEFT,
                                        VK_RIGHT, VK_UP,    VK_DOWN};
        const WORD key = Keys[Draw(static_cast<int>(std::size(Keys)))];
        HWND focus = form_.Focus();
        PressKey(focus, key);
        // The key is reported as its virtual-key code in decimal, for example 9 for Tab or 13 for
        // Enter.
        return "key " + std::to_string(key) + " to control " + std::to_string(GetDlgCtrlID(focus));
    }

    std::string Dismiss() {
        HWND box = OpenBox();
        if (box == nullptr) {
            return "no box to dismiss";
        }
        // The four ways to close a box are equally likely, and all must leave the game in step
        // with the screen.
        switch (Draw(4)) {
        case 0:
            PressOk(box);
            return "OK";
        case 1:
            PressKey(GetDlgItem(box, IDOK), VK_RETURN);
            return "Enter on the box";
        case 2:
            PressKey(GetDlgItem(box, IDOK), VK_ESCAPE);
            return "Escape on the box";
        default:
            PostMessageW(box, WM_CLOSE, 0, 0);
            return "close box";
        }
    }

    // What the game did in the event, for the report.
    void Count(const GameState& before) {
        gamesStarted_ += before.phase == Phase::Idle && game_.phase == Phase::Playing ? 1 : 0;
        gamesEnded_ += before.phase == Phase::Playing && game_.phase == Phase::Idle ? 1 : 0;
        // Only growth counts: going from one box to two adds one to boxesOpened_, and also to
        // gamesEndedUnderABox_ if the new top box holds the final message. A final box that opens
        // alone leaves the size at 1 and is not counted there.
        if (game_.boxes.size() > before.boxes.size()) {
            boxesOpened_ += static_cast<int>(game_.boxes.size() - before.boxes.size());
            gamesEndedUnderABox_ +=
                game_.boxes.size() > 1 && game_.boxes.back().text.starts_with(FinalMessagePrefix)
                    ? 1
                    : 0;
        }
        mostBoxesOpen_ = std::max(mostBoxesOpen_, game_.boxes.size());
    }

    // Boxes come first because the focus check in ControlDifference trusts the game's list of
    // boxes, which has by then been matched with the screen. An empty string means no difference.
    std::string Difference() const {
        const std::string boxes = BoxDifference();
        return boxes.empty() ? ControlDifference() : boxes;
    }

    std::string BoxDifference() const {
        const std::vector<Box>& open = game_.boxes;
        if (CountBoxes() != static_cast<int>(open.size())) {
            return std::to_string(CountBoxes()) + " boxes on screen, the game has " +
                   std::to_string(open.size());
        }
        if (!open.empty() && BoxText(OpenBox()) != open.back().text) {
            return "the top box reads " + Quoted(BoxText(OpenBox())) + ", the game's " +
                   Quoted(open.back().text);
        }
        // The window must be enabled exactly when no box is open, so the two conditions have to be
        // equal.
        if ((IsWindowEnabled(form_.Window()) != FALSE) != open.empty()) {
            return open.empty() ? "the window is disabled with no box open"
                                : "the window takes clicks while a box is open";
        }
        return "";
    }

    std::string ControlDifference() const {
        for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
            const std::string name(Form1Controls.at(i).name);
            HWND control = form_.Control(name);
            if (control == nullptr) {
                continue; // the picture, which has no window
            }
            if ((IsWindowVisible(control) != FALSE) != game_.shown.at(i)) {
                return name + (game_.shown.at(i) ? " is hidden" : " shows") + ", the game's not";
            }
            // The panel's text is left out; its colour is compared after the loop.
            if (Form1Controls.at(i).kind != ControlKind::Panel &&
                TextOf(control) != game_.texts.at(i)) {
                return name + " reads " + Quoted(TextOf(control)) + ", the game's " +
                       Quoted(game_.texts.at(i));
            }
        }
        // Checked even while the square is hidden, because a right answer outside a game changes
        // the colour too.
        if (form_.SquareColor() != game_.squareColor) {
            return "the square's colour " + std::to_string(form_.SquareColor()) + ", the game's " +
                   std::to_string(game_.squareColor);
        }
        // Under a box the box has the focus; the window takes the game's back afterwards.
        HWND focused = game_.focused == Form1Itself
                           ? form_.Window()
                           : form_.Control(Form1Controls.at(game_.focused).name);
        if (game_.boxes.empty() && form_.Focus() != focused) {
            return "the focus is on " + std::string(form_.NameOfWindow(form_.Focus())) +
                   ", the game's on " + std::string(form_.NameOfWindow(focused));
        }
        return "";
    }

    void Remember(std::string event) {
        recent_.push_back(std::move(event));
        // The 26th event pushes out the first, so at most EventsRemembered are kept.
        if (recent_.size() > EventsRemembered) {
            recent_.pop_front();
        }
    }

    // Not owned: the form must outlive the player, which main ensures by declaring it first.
    FormThread& form_;
    const std::vector<const ControlLayout*> buttons_ = Buttons();
    std::mt19937 random_;
    GameState game_;
    std::string failure_;
    std::deque<std::string> recent_;
    int gamesStarted_ = 0;
    int gamesEnded_ = 0;
    int gamesEndedUnderABox_ = 0;
    int boxesOpened_ = 0;
    std::size_t mostBoxesOpen_ = 0;
};

} // namespace
} // namespace pintaro::testing

int main(int argc, char* argv[]) {
    // Text that is not a number becomes 0, and with 0 or fewer events the loop plays nothing and
    // the program returns 0.
    const long long events = argc > 1 ? std::atoll(argv[1]) : pintaro::testing::DefaultEvents;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                                   : std::random_device{}();
    std::printf("seed %u\n", seed);
    // Flushed before the window exists, so that the seed is known even if the run dies later.
    std::fflush(stdout);
    // The colours are drawn from the same seed, so that a failing run can be replayed.
    pintaro::testing::FormThread form(
        SW_SHOWNORMAL, {}, [seed](HINSTANCE instance, const pintaro::MonotonicClock& clock) {
            return std::make_unique<pintaro::testing::TestForm>(instance, clock, seed);
        });
    pintaro::testing::Player player(form, seed);
    long long played = 0;
    bool ok = true;
    while (ok && played < events) {
        ok = player.Play();
        // Counts the failing event too: a difference at the third event is reported as after 3
        // events.
        ++played;
    }
    player.Report(played);
    return ok ? 0 : 1;
}
