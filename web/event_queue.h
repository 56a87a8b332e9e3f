// The page's one queue of events: listeners only add to it, the game's loop awaits and takes.
#pragma once

#include <deque>

namespace pintaro {

struct Event {
    enum class Kind {
        // A button of the stage was clicked, by mouse, touch or keyboard; `value` is its entry in
        // the window's description.
        Click,
        // A key the stage answers; `value` is the pintaro::Key.
        Key,
        // Escape, which answers the innermost message box.
        Escape,
        // The countdown may have a second due; `value` is the countdown it belongs to.
        Tick,
        // The OK of a message box was clicked; `value` numbers the box.
        BoxDismissed,
    };
    Kind kind = Kind::Click;
    int value = 0;
};

class EventQueue {
  public:
    // Called from the browser's listeners, also while the loop is suspended in Next().
    void Push(Event event);
    // The oldest event; suspends the program without running any script until one arrives.
    Event Next();

  private:
    std::deque<Event> events_;
};

} // namespace pintaro
