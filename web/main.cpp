// The browser's entry: builds the page and returns, the runtime kept alive; from then on the
// browser's events drive the game. Beside it, a read-only view of the game's state, by which the
// page's tests check what the page shows.
#include "web/form1.h"
#include "web/session_state.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

// The one page, from its creation to the end of the run.
pintaro::TForm1& Form1() {
    static pintaro::TForm1 form;
    return form;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* pintaro_session_state() {
    // Valid until the next call: the page parses it at once.
    static std::string state;
    state = pintaro::DescribeSession(Form1().Game());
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

int main() {
    pintaro_offer_session_state();
    Form1();
}
