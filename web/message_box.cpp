// A <dialog> shown modal makes the rest of the page inert, as a desktop message box disables its
// window; the countdown goes on meanwhile, its timeouts being the browser's.
#include "web/message_box.h"

#include "game/form1_layout.h"
#include "web/page.h"

#include <utility>

namespace pintaro {

MessageBox::MessageBox(BoxIcon icon, const std::string& text, int number,
                       std::function<void()> answered)
    : answered_(std::move(answered)), number_(number) {
    // The text keeps its line feeds, each a line of the box. Enter and Space answer the box at
    // once, as its default button has the focus.
    page::OpenDialog(number, icon == BoxIcon::Error, ApplicationTitle, text);
    page::ListenToClicks(page::DialogOkId(number), &MessageBox::OnOkClick, this);
}

MessageBox::~MessageBox() {
    // Closing hands the focus back to where it was before the box opened; the dialog leaves the
    // page, and its OK's listener with it.
    page::CloseDialog(number_);
}

void MessageBox::OnOkClick(void* self) {
    // The answer closes this box: what runs must not live in it.
    const std::function<void()> answered = static_cast<MessageBox*>(self)->answered_;
    answered();
}

} // namespace pintaro
