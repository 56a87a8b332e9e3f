// Where the answer benchmark's windows stand what it clicks, from the window's description: the
// game's own window and the bare windows it is held against.
#pragma once

#include "game/form1_layout.h"

#include <algorithm>

namespace pintaro::bench {

// The bounds of the button that names the colour table's entry `colorIndex`.
constexpr const Rect& ColorButtonBounds(int colorIndex) {
    return std::find_if(Form1Controls.begin(), Form1Controls.end(),
                        [colorIndex](const ControlLayout& control) {
                            return control.colorIndex == colorIndex;
                        })
        ->bounds;
}

} // namespace pintaro::bench
