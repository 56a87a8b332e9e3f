// A seeded random player on the real window: clicks, keys, ticks and dismissed boxes in random
// order, with what the window shows checked against the rules after every event.
// Usage: win32_form1_soak [EVENTS [SEED]]; the seed is drawn at random when not given, and printed.
#include "tests/soak_model.h"
#include "tests/win32/form_thread.h"

#include "game/colors.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace pintaro::testing {
namespace {

constexpr long long DefaultEvents = 3000;
constexpr std::size_t EventsRemembered = 25;

// The buttons of the window's table: the colour buttons and the start button.
std::vector<const ControlLayout*> Buttons() {
    std::vector<const ControlLayout*> buttons;
    for (const ControlLayout& control : Form1Controls) {
        if (control.kind == ControlKind::Button) {
            buttons.push_back(&control);
        }
    }
    return buttons;
}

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

class Player {
  public:
    Player(FormThread& form, unsigned seed) : form_(form), random_(seed) {}

    // Plays one event and checks the window; false at the first broken rule.
    bool Play() {
        const std::string event = PlayOne();
        Remember(event);
        form_.Settle();
        failure_ = Difference();
        return failure_.empty();
    }

    void Report(long long played) const {
        if (!failure_.empty()) {
            std::fprintf(stderr, "after %lld events: %s\nlast events:\n", played, failure_.c_str());
            for (const std::string& event : recent_) {
                std::fprintf(stderr, "  %s\n", event.c_str());
            }
        }
        std::printf("%lld events, %d games started, %d ended (%d under a verdict), %d answers, "
                    "at most %d boxes open\n",
                    played, gamesStarted_, gamesEnded_, gamesEndedUnderAVerdict_, answers_,
                    mostBoxesOpen_);
    }

  private:
    int Draw(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    std::string PlayOne() {
        switch (Draw(rules_.Open().empty() ? 4 : 3)) {
        case 0:
            return Tick();
        case 1:
        case 2:
            return rules_.Open().empty() ? Click() : Dismiss();
        default:
            return Key();
        }
    }

    std::string Tick() {
        if (std::optional<Message> final = rules_.Tick()) {
            ++gamesEnded_;
            gamesEndedUnderAVerdict_ += rules_.Open().empty() ? 0 : 1;
            Ask(std::move(*final));
        }
        form_.Clock().Advance(1s);
        PostMessageW(form_.Window(), WM_TIMER, Timer1Id, 0);
        return "tick";
    }

    std::string Click() {
        const ControlLayout& layout =
            *buttons_.at(static_cast<std::size_t>(Draw(static_cast<int>(buttons_.size()))));
        const std::string name(layout.name);
        HWND button = form_.Control(name);
        if (IsWindowVisible(button) == FALSE) {
            return "no click on hidden " + name;
        }
        Pressed(layout);
        PostMessageW(button, BM_CLICK, 0, 0);
        return "click " + name;
    }

    std::string Key() {
        static constexpr WORD Keys[] = {VK_TAB,   VK_SPACE, VK_RETURN, VK_LEFT,
                                        VK_RIGHT, VK_UP,    VK_DOWN};
        const WORD key = Keys[Draw(static_cast<int>(std::size(Keys)))];
        HWND focus = form_.Focus();
        if (!rules_.Open().empty()) {
            // The box has the keyboard: Enter and Space press OK, Escape too.
            if (key == VK_RETURN || key == VK_SPACE) {
                Dismissed();
            }
        } else if (key == VK_SPACE || key == VK_RETURN) {
            const std::size_t index = IndexOfControl(form_.Form().NameOfWindow(focus));
            if (index != NoControl && Form1Controls.at(index).kind == ControlKind::Button) {
                Pressed(Form1Controls.at(index));
            }
        }
        PressKey(focus, key);
        return "key " + std::to_string(key) + " to control " + std::to_string(GetDlgCtrlID(focus));
    }

    std::string Dismiss() {
        HWND box = OpenBox();
        if (box == nullptr) {
            return "no box to dismiss";
        }
        Dismissed();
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

    // A button was clicked, by mouse or key.
    void Pressed(const ControlLayout& button) {
        if (!button.colorIndex) {
            rules_.Start();
            ++gamesStarted_;
            return;
        }
        ++answers_;
        Ask(rules_.Answer(*button.colorIndex));
    }

    void Ask(Message message) {
        asked_.push_back(message.text);
        rules_.Opened(std::move(message));
        mostBoxesOpen_ = std::max(mostBoxesOpen_, static_cast<int>(rules_.Open().size()));
    }

    // The topmost box goes; an answer counts once its verdict has been read.
    void Dismissed() { rules_.Read(); }

    std::string Difference() {
        const std::vector<std::string> asked = form_.Form().MessagesAsked();
        if (asked.size() != asked_.size()) {
            return std::to_string(asked.size()) + " messages asked, expected " +
                   std::to_string(asked_.size());
        }
        if (!asked.empty() && asked.back() != asked_.back()) {
            return "message \"" + asked.back() + "\", expected \"" + asked_.back() + "\"";
        }
        const std::vector<Message>& open = rules_.Open();
        if (CountBoxes() != static_cast<int>(open.size())) {
            return std::to_string(CountBoxes()) + " boxes on screen, expected " +
                   std::to_string(open.size());
        }
        if (!open.empty() && BoxText(OpenBox()) != open.back().text) {
            return "the top box reads \"" + BoxText(OpenBox()) + "\", expected \"" +
                   open.back().text + "\"";
        }
        if ((IsWindowEnabled(form_.Window()) != FALSE) != open.empty()) {
            return open.empty() ? "the window is disabled with no box open"
                                : "the window takes clicks while a box is open";
        }
        const std::string color = ColorDifference();
        return color.empty() ? rules_.Difference(GameShown()) : color;
    }

    // The window counts the colours it sets: a second one in the same event had no pick due.
    std::string ColorDifference() {
        const int set = form_.Form().squareColorsSet;
        if (set == colorsSet_) {
            return "";
        }
        if (set != colorsSet_ + 1) {
            return "the square changed colour " + std::to_string(set - colorsSet_) +
                   " times in one event";
        }
        colorsSet_ = set;
        return rules_.ColorSet(form_.Form().squareColor);
    }

    // The phase, the timer, the score and the seconds, as the controls show them.
    [[nodiscard]] GameReading GameShown() const {
        return {form_.Form().timerRunning,
                IsWindowVisible(form_.Control("Panel1")) != FALSE,
                IsWindowVisible(form_.Control("Label2")) != FALSE,
                IsWindowVisible(form_.Control("Label3")) != FALSE,
                IsWindowVisible(form_.Button(11)) != FALSE,
                TextOf(form_.Control("Label2")),
                TextOf(form_.Control("Label3"))};
    }

    void Remember(std::string event) {
        recent_.push_back(std::move(event));
        if (recent_.size() > EventsRemembered) {
            recent_.pop_front();
        }
    }

    FormThread& form_;
    const std::vector<const ControlLayout*> buttons_ = Buttons();
    std::mt19937 random_;
    SoakModel rules_;
    std::vector<std::string> asked_;
    int colorsSet_ = 0;
    std::string failure_;
    std::deque<std::string> recent_;
    int gamesStarted_ = 0;
    int gamesEnded_ = 0;
    int gamesEndedUnderAVerdict_ = 0;
    int answers_ = 0;
    int mostBoxesOpen_ = 0;
};

} // namespace
} // namespace pintaro::testing

int main(int argc, char* argv[]) {
    const long long events = argc > 1 ? std::atoll(argv[1]) : pintaro::testing::DefaultEvents;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                                   : std::random_device{}();
    std::printf("seed %u\n", seed);
    std::fflush(stdout);
    // The colours are drawn from the same seed, so that a failing run can be replayed.
    pintaro::testing::FormThread form(
        SW_SHOWNORMAL, [seed](pintaro::testing::TestForm& window) { window.drawSeed = seed; });
    pintaro::testing::Player player(form, seed);
    long long played = 0;
    bool ok = true;
    while (ok && played < events) {
        ok = player.Play();
        ++played;
    }
    player.Report(played);
    return ok ? 0 : 1;
}
