// The page's window, clock and session, and the rehearsal that follows them.
#include "web/game.h"

#include "game/color_draw.h"
#include "web/form1.h"
#include "web/rehearsal.h"
#include "web/ticker.h"

#include <emscripten/eventloop.h>

namespace pintaro {

const Session& StartGameInPage() {
    // Kept to the end of the run, which never comes: the page's events call in until it closes.
    static TForm1 form;
    static const PageClock clock;
    static Session session(form, clock, TimeOfDaySeed());
    form.FormCreate(session);
    // In a task of its own, which a tap already waiting goes before.
    emscripten_set_timeout([](void* /*unused*/) { RehearseFirstMoves(); }, 0, nullptr);
    return session;
}

} // namespace pintaro
