// The page's one queue of events: listeners only add to it, the game's loop awaits and takes.
#pragma once

#include <deque>

namespace pintaro {

struct Event {
    enum class Kind {
        // A button of the stage was clicked, by mouse, touch or keyboard; `value` is its index.
        Click,
        // A key the page handles itself was pressed; `value` says which.
        Key,
        // One second of a countdown passed; `value` is the countdown it belongs to.
        Tick,
        // The OK of a message box was clicked; `value` numbers the box.
        BoxDismissed,
        // The viewport changed size.
        Resize,
    };
    Kind kind = Kind::Resize;
    int value = 0;
};

// Keys that reach the queue.
enum class PageKey { Enter, Escape, Previous, Next };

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
