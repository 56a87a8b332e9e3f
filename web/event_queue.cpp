// Suspends the game's loop on a promise that the next queued event resolves.
#include "web/event_queue.h"

#include <emscripten/emscripten.h>

namespace pintaro {
namespace {

// Asyncify unwinds the C++ stack here and rewinds it once the promise resolves: the page then runs
// no script at all until a listener wakes it.
// NOLINTNEXTLINE(bugprone-*) the macro expands to code clang-tidy cannot see through
EM_ASYNC_JS(void, AwaitWake, (),
            { await new Promise(function(resolve) { Module["pintaroWake"] = resolve; }); });

EM_JS(void, Wake, (), {
    var resolve = Module["pintaroWake"];
    if (resolve) {
        Module["pintaroWake"] = null;
        resolve();
    }
});

} // namespace

void EventQueue::Push(Event event) {
    events_.push_back(event);
    Wake();
}

Event EventQueue::Next() {
    while (events_.empty()) {
        AwaitWake();
    }
    const Event next = events_.front();
    events_.pop_front();
    return next;
}

} // namespace pintaro
