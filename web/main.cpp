// The browser's entry: builds the page and returns, the runtime kept alive; from then on the
// browser's events drive the game. Beside it, a read-only view of the game's state, by which the
// page's tests check what the page shows.
#include "web/form1.h"
#include "web/session_state.h"

#include <emscripten/bind.h>

namespace {

// The one page, from its creation to the end of the run.
pintaro::TForm1& Form1() {
    static pintaro::TForm1 form;
    return form;
}

emscripten::val SessionState() {
    return pintaro::DescribeSession(Form1().Game());
}

} // namespace

EMSCRIPTEN_BINDINGS(pintaro_session_state) {
    emscripten::function("sessionState", &SessionState);
}

int main() {
    Form1();
}
