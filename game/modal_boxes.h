// The session's boxes shown by a front end whose boxes run a modal loop of their own.
#pragma once

#include "game/session.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace pintaro {

// A front end opens a box once the session's step is over, and the box's loop returns only once
// the player has dismissed it; meanwhile the session may open more. This shows each open box that
// is not on screen yet, over the one below it, and tells the session of their dismissals newest
// first, as it expects.
class ModalBoxes {
  public:
    // Shows the box and returns once it is dismissed; false if the window went away meanwhile,
    // with this object and the session.
    using RunBox = std::function<bool(const Box&)>;

    // Shows every box in `open` (the session's Boxes()) not on screen yet, in the order opened;
    // `dismissed` tells the session the box on top was dismissed. A box opened while another is
    // up shows from inside that one's loop (when the front end calls again from there), or, if it
    // had no time to, right after it closes, and is dismissed first all the same.
    void ShowOpened(const std::vector<Box>& open, const RunBox& run,
                    const std::function<void()>& dismissed);

  private:
    // False once `run` has said the window is gone.
    bool ShowFrom(const std::vector<Box>& open, const RunBox& run,
                  const std::function<void()>& dismissed);

    std::size_t onScreen_ = 0;
};

} // namespace pintaro
