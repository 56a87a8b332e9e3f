// The game's first moves played once, unseen, before the player makes them.
#pragma once

namespace pintaro {

// Starts a game on a session of its own that shows nothing, answers right and wrong, dismisses
// each verdict and lets a second pass, then forgets it. The browser compiles the game's
// WebAssembly a function at a time, when it first runs: what this plays is compiled here, ahead of
// the player's first taps, which would otherwise wait for it.
void RehearseFirstMoves();

} // namespace pintaro
