// The game's state as a plain JavaScript object, for the page's tests to hold the page against.
#pragma once

#include "game/session.h"

#include <emscripten/val.h>

namespace pintaro {

// {phase, shown, texts (both by control name), squareColor ("rgb(r, g, b)"), focused (a control's
// name, or the window's), boxes ([{icon, text}], the first opened first), timerRunning, score,
// timeLeft, currentColor}. Reads only.
emscripten::val DescribeSession(const Session& session);

} // namespace pintaro
