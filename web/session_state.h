// The game's state as JSON, for the page's tests to hold the page against.
#pragma once

#include "game/session.h"

#include <string>

namespace pintaro {

// {phase, shown, texts (both by control name), squareColor ("rgb(r, g, b)"), focused (a control's
// name, or the window's), boxes ([{icon, text}], the first opened first), timerRunning, score,
// timeLeft, currentColor}. Reads only.
std::string DescribeSession(const Session& session);

} // namespace pintaro
