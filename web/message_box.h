// The message box: a modal <dialog> captioned with the game's title, with one OK button.
#pragma once

#include "web/event_queue.h"

#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <string>

namespace pintaro {

// Opens at once over everything on the page, which takes no input while it is open; removed
// from the page when destroyed.
class MessageBox {
  public:
    // `number` tells this box's dismissal apart from any other box's in the queue.
    MessageBox(const std::string& text, int number, EventQueue& queue);
    MessageBox(const MessageBox&) = delete;
    MessageBox& operator=(const MessageBox&) = delete;
    MessageBox(MessageBox&&) = delete;
    MessageBox& operator=(MessageBox&&) = delete;
    ~MessageBox();

    [[nodiscard]] int Number() const { return number_; }
    [[nodiscard]] bool Dismissed() const { return dismissed_; }
    void Dismiss() { dismissed_ = true; }

  private:
    static EM_BOOL OnOkClick(int eventType, const EmscriptenMouseEvent* event, void* self);

    int number_;
    EventQueue& queue_;
    std::string okSelector_;
    emscripten::val dialog_;
    bool dismissed_ = false;
};

} // namespace pintaro
