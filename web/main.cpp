// The browser's entry: builds the page's game and returns, the runtime kept alive; from then on
// the browser's events drive the game.
#include "web/game.h"

int main() {
    pintaro::StartGameInPage();
}
