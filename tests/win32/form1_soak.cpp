// A seeded random player on the real window: clicks, keys, ticks and dismissed boxes in random
// order, with what the window shows checked against the rules after every event.
// Usage: win32_form1_soak [EVENTS [SEED]]; the seed is drawn at random when not given, and printed.
#include "tests/win32/form_thread.h"

#include "game/game.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace pintaro::testing {
namespace {

constexpr long long DefaultEvents = 3000;
constexpr std::size_t EventsRemembered = 25;

enum class Verdict { Right, Wrong, Final };

struct OpenMessage {
    Verdict verdict;
    std::string text;
};

std::string ScoreText(int score) {
    return "Score : " + std::to_string(score) + " Pts";
}

// The colour a button names: Button1 to Button10 in table order, Button12 the last.
int ColorOfButton(int number) {
    return number <= 10 ? number - 1 : ColorCount - 1;
}

int CountBoxes() {
    int count = 0;
    for (HWND window = GetTopWindow(nullptr); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        count += std::wstring_view(name) == L"#32770" && IsWindowVisible(window) != FALSE &&
                         TextOf(window) == "Pintaro"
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
        switch (Draw(open_.empty() ? 4 : 3)) {
        case 0:
            return Tick();
        case 1:
        case 2:
            return open_.empty() ? Click() : Dismiss();
        default:
            return Key();
        }
    }

    std::string Tick() {
        // A tick that comes while the timer is off is one the system queued before it stopped.
        if (playing_) {
            --timeLeft_;
            if (timeLeft_ == 0) {
                playing_ = false;
                ++gamesEnded_;
                gamesEndedUnderAVerdict_ += open_.empty() ? 0 : 1;
                Ask(Verdict::Final, "Fini !\nScore Final : " + std::to_string(Score()) + " Pts");
            }
        }
        PostMessageW(form_.Window(), WM_TIMER, Timer1Id, 0);
        return "tick";
    }

    std::string Click() {
        const int number = Draw(ButtonCount) + 1;
        HWND button = form_.Button(number);
        if (IsWindowVisible(button) == FALSE) {
            return "no click on hidden Button" + std::to_string(number);
        }
        Pressed(number);
        PostMessageW(button, BM_CLICK, 0, 0);
        return "click Button" + std::to_string(number);
    }

    std::string Key() {
        static constexpr WORD Keys[] = {VK_TAB,   VK_SPACE, VK_RETURN, VK_LEFT,
                                        VK_RIGHT, VK_UP,    VK_DOWN};
        const WORD key = Keys[Draw(static_cast<int>(std::size(Keys)))];
        HWND focus = form_.Focus();
        if (!open_.empty()) {
            // The box has the keyboard: Enter and Space press OK, Escape too.
            if (key == VK_RETURN || key == VK_SPACE) {
                Dismissed();
            }
        } else if (key == VK_SPACE || key == VK_RETURN) {
            const int id = GetDlgCtrlID(focus);
            if (id >= IdButton1 && id < IdButton1 + ButtonCount) {
                Pressed(id - IdButton1 + 1);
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
    void Pressed(int number) {
        if (number == 11) {
            right_ = 0;
            wrong_ = 0;
            scoreShown_ = true;
            timeLeft_ = GameSeconds;
            timeShown_ = true;
            playing_ = true;
            pickDue_ = true;
            ++gamesStarted_;
            return;
        }
        ++answers_;
        const bool right = ColorOfButton(number) == color_;
        Ask(right ? Verdict::Right : Verdict::Wrong, right ? "Juste !" : "Faux !");
    }

    void Ask(Verdict verdict, std::string text) {
        asked_.push_back(text);
        open_.push_back({verdict, std::move(text)});
        mostBoxesOpen_ = std::max(mostBoxesOpen_, static_cast<int>(open_.size()));
    }

    // The topmost box goes; an answer counts once its verdict has been read.
    void Dismissed() {
        const OpenMessage top = open_.back();
        open_.pop_back();
        if (top.verdict == Verdict::Right) {
            ++right_;
            pickDue_ = true;
        } else if (top.verdict == Verdict::Wrong) {
            ++wrong_;
        }
        scoreShown_ = scoreShown_ || top.verdict != Verdict::Final;
    }

    [[nodiscard]] int Score() const {
        return RightAnswerPoints * right_ - WrongAnswerPoints * wrong_;
    }

    [[nodiscard]] bool FinalOpen() const {
        return std::any_of(open_.begin(), open_.end(),
                           [](const OpenMessage& m) { return m.verdict == Verdict::Final; });
    }

    std::string Difference() {
        const std::vector<std::string> asked = form_.Form().MessagesAsked();
        if (asked.size() != asked_.size()) {
            return std::to_string(asked.size()) + " messages asked, expected " +
                   std::to_string(asked_.size());
        }
        if (!asked.empty() && asked.back() != asked_.back()) {
            return "message \"" + asked.back() + "\", expected \"" + asked_.back() + "\"";
        }
        if (CountBoxes() != static_cast<int>(open_.size())) {
            return std::to_string(CountBoxes()) + " boxes on screen, expected " +
                   std::to_string(open_.size());
        }
        if (!open_.empty() && BoxText(OpenBox()) != open_.back().text) {
            return "the top box reads \"" + BoxText(OpenBox()) + "\", expected \"" +
                   open_.back().text + "\"";
        }
        if ((IsWindowEnabled(form_.Window()) != FALSE) != open_.empty()) {
            return open_.empty() ? "the window is disabled with no box open"
                                 : "the window takes clicks while a box is open";
        }
        if (form_.Form().timerRunning != playing_) {
            return playing_ ? "Timer1 is off during a game" : "Timer1 runs between games";
        }
        const bool gameShown = playing_ || FinalOpen();
        for (const int id : {IdPanel1, IdLabel2, IdLabel3}) {
            if ((IsWindowVisible(form_.Control(id)) != FALSE) != gameShown) {
                return "control " + std::to_string(id) + (gameShown ? " hidden" : " shown");
            }
        }
        if ((IsWindowVisible(form_.Button(11)) != FALSE) == gameShown) {
            return gameShown ? "the start button is shown" : "the start button is hidden";
        }
        const std::string score = scoreShown_ ? ScoreText(Score()) : "";
        if (TextOf(form_.Control(IdLabel2)) != score) {
            return "Label2 reads \"" + TextOf(form_.Control(IdLabel2)) + "\", expected \"" + score +
                   "\"";
        }
        const std::string seconds = timeShown_ ? std::to_string(timeLeft_) : "";
        if (TextOf(form_.Control(IdLabel3)) != seconds) {
            return "Label3 reads \"" + TextOf(form_.Control(IdLabel3)) + "\", expected \"" +
                   seconds + "\"";
        }
        return ColorDifference();
    }

    // A new colour after each start and right answer, from the table, never the one before.
    std::string ColorDifference() {
        const int set = form_.Form().squareColorsSet;
        if (set == colorsSet_) {
            return pickDue_ ? "no new colour after a start or a right answer" : "";
        }
        if (!pickDue_ || set != colorsSet_ + 1) {
            return "the square changed colour with no pick due";
        }
        const ColorValue value = form_.Form().squareColor;
        const auto* found = std::find(ColorValues.begin(), ColorValues.end(), value);
        if (found == ColorValues.end()) {
            return "the square got a colour not in the table";
        }
        const auto index = static_cast<int>(found - ColorValues.begin());
        if (index == color_) {
            return "colour " + std::to_string(index) + " picked twice in a row";
        }
        color_ = index;
        colorsSet_ = set;
        pickDue_ = false;
        return "";
    }

    void Remember(std::string event) {
        recent_.push_back(std::move(event));
        if (recent_.size() > EventsRemembered) {
            recent_.pop_front();
        }
    }

    FormThread& form_;
    std::mt19937 random_;
    std::vector<OpenMessage> open_;
    std::vector<std::string> asked_;
    int right_ = 0;
    int wrong_ = 0;
    bool scoreShown_ = false;
    int timeLeft_ = 0;
    bool timeShown_ = false;
    bool playing_ = false;
    int color_ = 0;
    int colorsSet_ = 0;
    bool pickDue_ = false;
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
    pintaro::testing::FormThread form(SW_SHOWNORMAL, [seed](pintaro::testing::TestForm& window) {
        window.drawSeed = static_cast<int>(seed % 0x7FFFFFFFU);
    });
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
