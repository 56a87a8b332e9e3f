// The message box: a modal <dialog> captioned with the game's title, with one OK button.
#pragma once

#include "game/session.h"

#include <functional>
#include <string>

namespace pintaro {

// Opens at once over everything on the page, which takes no input while it is open; closes and
// leaves the page when destroyed.
class MessageBox {
  public:
    // `number` gives the box's elements ids of their own; `answered` runs when its OK is clicked.
    MessageBox(BoxIcon icon, const std::string& text, int number, std::function<void()> answered);
    MessageBox(const MessageBox&) = delete;
    MessageBox& operator=(const MessageBox&) = delete;
    MessageBox(MessageBox&&) = delete;
    MessageBox& operator=(MessageBox&&) = delete;
    ~MessageBox();

  private:
    static void OnOkClick(void* self);

    std::function<void()> answered_;
    int number_;
};

} // namespace pintaro
