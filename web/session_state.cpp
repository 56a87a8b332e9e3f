// Reads the session's queries into one object, names and colours as the page writes them.
#include "web/session_state.h"

#include "game/keyboard.h"
#include "web/css_color.h"

#include <string>

namespace pintaro {

namespace {

using emscripten::val;

val Boxes(const std::vector<Box>& boxes) {
    val list = val::array();
    for (const Box& box : boxes) {
        val entry = val::object();
        entry.set("icon", std::string(box.icon == BoxIcon::Error ? "error" : "none"));
        entry.set("text", box.text);
        list.call<void>("push", entry);
    }
    return list;
}

} // namespace

val DescribeSession(const Session& session) {
    val shown = val::object();
    val texts = val::object();
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        const std::string name(Form1Controls.at(i).name);
        shown.set(name, session.Shown(i));
        texts.set(name, session.Text(i));
    }
    const std::size_t focused = session.Focused();
    val state = val::object();
    state.set("phase", std::string(NameOf(session.CurrentPhase())));
    state.set("shown", shown);
    state.set("texts", texts);
    state.set("squareColor", CssColor(session.SquareColor()));
    state.set("focused",
              std::string(focused == Form1Itself ? WindowFocus : Form1Controls.at(focused).name));
    state.set("boxes", Boxes(session.Boxes()));
    state.set("timerRunning", session.TimerRunning());
    state.set("score", session.Score());
    state.set("timeLeft", session.TimeLeft());
    state.set("currentColor", session.CurrentColor());
    return state;
}

} // namespace pintaro
