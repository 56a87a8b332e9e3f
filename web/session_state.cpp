// Writes the session's queries as one JSON object, names and colours as the page writes them.
#include "web/session_state.h"

#include "game/keyboard.h"
#include "web/css_color.h"
#include "web/json.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pintaro {

namespace {

// Builds the JSON from the inside out. Each value becomes JSON text first, and JsonObject then
// encodes only the member names and inserts the values as they are, so a raw string passed as a
// value would break the result. Members keep the order they are given in.
std::string JsonObject(const std::vector<std::pair<std::string_view, std::string>>& members) {
    std::string object = "{";
    for (const auto& [name, value] : members) {
        // The size is 1, the opening brace alone, only before the first member; no members at all
        // give {}.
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

} // namespace

std::string DescribeSession(const Session& session) {
    std::vector<std::pair<std::string_view, std::string>> shown;
    std::vector<std::pair<std::string_view, std::string>> texts;
    // The index i serves both the table and the session, so both must number the controls alike.
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        const std::string_view name = Form1Controls.at(i).name;
        shown.emplace_back(name, JsonBool(session.Shown(i)));
        texts.emplace_back(name, Json(session.Text(i)));
    }
    // Form1Itself means the window rather than a table entry, so it is tested before at() is
    // reached.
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

} // namespace pintaro
