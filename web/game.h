// The page's one game, built once and kept for as long as the page is open.
#pragma once

#include "game/session.h"

namespace pintaro {

// Builds the game's session and binds the page's start screen to it, plays back what the player
// did before the game's code ran, and returns the session: from then on the browser's events drive
// the game. A task of its own then rehearses the game's first moves, unseen.
const Session& StartGameInPage();

} // namespace pintaro
