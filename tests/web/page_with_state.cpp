// The tests' build of the page: the page and its game as the shipped program builds them, and
// beside them a read-only view of the game's state as one JSON object, names and colours as the
// page writes them, offered to the tests as Module.sessionState().
#include "game/session.h"
#include "tests/keyboard_table.h"
#include "web/css_color.h"
#include "web/game.h"
#include "web/json.h"

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pintaro {

namespace {

std::string JsonObject(const std::vector<std::pair<std::string_view, std::string>>& members) {
    std::string object = "{";
    for (const auto& [name, value] : members) {
        object += (object.size() > 1 ? "," : "") + Json(name) + ":" + value;
    }
    return object + "}";
}

std::string JsonBool(bool value) {
    return value ? "true" : "false";
}

std::string Boxes(const std::vector<Box>& boxes) {
    std::string list = "[";
    for (const Box& box : boxes) {
        list += (list.size() > 1 ? "," : "") +
                JsonObject({{"icon", Json(box.icon == BoxIcon::Error ? "error" : "none")},
                            {"text", Json(box.text)}});
    }
    return list + "]";
}

// {phase, shown, texts (both by control name), squareColor ("rgb(r, g, b)"), focused (a control's
// name, or the window's), boxes ([{icon, text}], the first opened first), timerRunning, score,
// timeLeft, currentColor}.
std::string DescribeSession(const Session& session) {
    std::vector<std::pair<std::string_view, std::string>> shown;
    std::vector<std::pair<std::string_view, std::string>> texts;
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        const std::string_view name = Form1Controls.at(i).name;
        shown.emplace_back(name, JsonBool(session.Shown(i)));
        texts.emplace_back(name, Json(session.Text(i)));
    }
    const std::size_t focused = session.Focused();
    return JsonObject({
        {"phase", Json(NameOf(session.CurrentPhase()))},
        {"shown", JsonObject(shown)},
        {"texts", JsonObject(texts)},
        {"squareColor", Json(CssColor(session.SquareColor()))},
        {"focused", Json(focused == Form1Itself ? WindowFocus : Form1Controls.at(focused).name)},
        {"boxes", Boxes(session.Boxes())},
        {"timerRunning", JsonBool(session.TimerRunning())},
        {"score", std::to_string(session.Score())},
        {"timeLeft", std::to_string(session.TimeLeft())},
        {"currentColor", std::to_string(session.CurrentColor())},
    });
}

// The game the page plays, once main has built it.
const Session* game = nullptr;

} // namespace

} // namespace pintaro

extern "C" EMSCRIPTEN_KEEPALIVE const char* pintaro_session_state() {
    // Valid until the next call: the page parses it at once.
    static std::string state;
    state = pintaro::DescribeSession(*pintaro::game);
    return state.c_str();
}

// JavaScript, which clang-format and clang-tidy would read as C++.
// clang-format off
// NOLINTNEXTLINE
EM_JS(void, pintaro_offer_session_state, (), {
    Module["sessionState"] = function() {
        return JSON.parse(UTF8ToString(Module["_pintaro_session_state"]()));
    };
});
// clang-format on

// Offered as the runtime starts, before main binds the page: the tests read it once the game runs.
[[gnu::constructor]] static void OfferSessionState() {
    pintaro_offer_session_state();
}

int main() {
    pintaro::game = &pintaro::StartGameInPage();
}
