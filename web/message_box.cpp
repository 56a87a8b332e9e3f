// A <dialog> shown modal makes the rest of the page inert, as a desktop message box disables its
// window; the countdown goes on meanwhile, its timeouts being the browser's.
#include "web/message_box.h"

#include "game/form1_layout.h"

#include <utility>

namespace pintaro {
namespace {

using emscripten::val;

val NewElement(const char* tag, const std::string& id) {
    val element = val::global("document").call<val>("createElement", val(tag));
    element.set("id", id);
    return element;
}

} // namespace

MessageBox::MessageBox(BoxIcon icon, const std::string& text, int number,
                       std::function<void()> answered)
    : answered_(std::move(answered)),
      dialog_(NewElement("dialog", "Box" + std::to_string(number))) {
    const std::string suffix = std::to_string(number);
    dialog_.set("className", icon == BoxIcon::Error ? "message-box error" : "message-box");
    // Screen readers announce it as an alert that wants an answer.
    dialog_.call<void>("setAttribute", val("role"), val("alertdialog"));
    dialog_.call<void>("setAttribute", val("aria-labelledby"), val("BoxCaption" + suffix));
    dialog_.call<void>("setAttribute", val("aria-describedby"), val("BoxText" + suffix));

    val caption = NewElement("div", "BoxCaption" + suffix);
    caption.set("className", "caption");
    caption.set("textContent", std::string(ApplicationTitle));
    // The text keeps its line feeds: "Fini !" and the final score stand on two lines.
    val message = NewElement("p", "BoxText" + suffix);
    message.set("className", "text");
    message.set("textContent", text);
    val ok = NewElement("button", "BoxOk" + suffix);
    ok.set("type", "button");
    ok.set("textContent", std::string("OK"));
    val buttons = NewElement("div", "BoxButtons" + suffix);
    buttons.set("className", "buttons");
    buttons.call<void>("append", ok);
    dialog_.call<void>("append", caption, message, buttons);
    val::global("document")["body"].call<void>("append", dialog_);

    okSelector_ = "#BoxOk" + suffix;
    emscripten_set_click_callback(okSelector_.c_str(), this, EM_FALSE, &MessageBox::OnOkClick);
    dialog_.call<void>("showModal");
    // Enter and Space answer the box at once, as its default button.
    ok.call<void>("focus");
}

MessageBox::~MessageBox() {
    emscripten_set_click_callback(okSelector_.c_str(), nullptr, EM_FALSE, nullptr);
    // Closing hands the focus back to where it was before the box opened.
    dialog_.call<void>("close");
    dialog_.call<void>("remove");
}

EM_BOOL MessageBox::OnOkClick(int /*eventType*/, const EmscriptenMouseEvent* /*event*/,
                              void* self) {
    // The answer closes this box: what runs must not live in it.
    const std::function<void()> answered = static_cast<MessageBox*>(self)->answered_;
    answered();
    return EM_FALSE;
}

} // namespace pintaro
