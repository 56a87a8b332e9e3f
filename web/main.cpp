// The browser's entry: builds the page and its game and returns, the runtime kept alive; from then
// on the browser's events drive the game.
#include "game/color_draw.h"
#include "game/session.h"
#include "web/form1.h"
#include "web/ticker.h"

int main() {
    // Kept to the end of the run, which never comes: the page's events call in until it closes.
    static pintaro::TForm1 form;
    static const pintaro::PageClock clock;
    static pintaro::Session session(form, clock, pintaro::TimeOfDaySeed());
    form.FormCreate(session);
}
