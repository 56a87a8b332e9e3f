// The stage: the controls the page already shows, found by their names in the window's
// description; the player's clicks and keys, the timeouts and the boxes' answers passed on to the
// game, and what the game asks for carried out on the page.
#include "web/form1.h"

#include "web/browser_keys.h"
#include "web/css_color.h"
#include "web/page.h"

#include <optional>
#include <utility>

namespace pintaro {

namespace {

constexpr std::string_view IdOf(std::size_t control) {
    return Form1Controls.at(control).name;
}

} // namespace

void TForm1::FormCreate(Session& session) {
    session_ = &session;
    ListenToPage();
    PlayBackEarlyEvents();
}

void TForm1::ListenToPage() {
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        if (Form1Controls.at(i).kind != ControlKind::Button) {
            continue;
        }
        auto& target = clickTargets_.at(i);
        target = {this, i};
        page::ListenToClicks(IdOf(i), &TForm1::OnClick, &target);
    }
    // Captured on the window, so that the keys a box answers arrive before the box's own handling.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &TForm1::OnKeyDown);
}

void TForm1::PlayBackEarlyEvents() {
    for (const page::EarlyEvent& event : page::TakeEarlyEvents()) {
        if (event.isClick) {
            ClickOn(IndexOfControl(event.name));
        } else {
            TakeKey(event.name, {.shift = event.shift, .ctrl = event.ctrl});
        }
    }
}

void TForm1::OnClick(void* target) {
    const auto* click = static_cast<ClickTarget*>(target);
    click->form->ClickOn(click->index);
}

EM_BOOL TForm1::OnKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* self) {
    const Modifiers held{.shift = event->shiftKey != EM_FALSE,
                         .ctrl = event->ctrlKey != EM_FALSE,
                         .system = event->altKey != EM_FALSE || event->metaKey != EM_FALSE};
    return static_cast<TForm1*>(self)->TakeKey(event->key, held) ? EM_TRUE : EM_FALSE;
}

void TForm1::ClickOn(std::size_t index) {
    // A clicked button takes the focus, as the browser gives it to one under the mouse; a click
    // kept from before the game ran gets it only now.
    page::Focus(IdOf(index));
    ReportFocus();
    session_->Click(index);
}

bool TForm1::TakeKey(std::string_view name, Modifiers held) {
    if (!WindowTakes(held)) {
        return false;
    }
    if (!session_->Boxes().empty()) {
        return AnswerBox(name);
    }
    const std::optional<KeyCap> cap = CapOfBrowserKey(name);
    if (!cap) {
        return false;
    }
    // A key of the window's that is not the table's does nothing, rather than the browser's own:
    // Ctrl+Space would click the focused button.
    ReportFocus();
    session_->Press(*cap, held);
    return true;
}

bool TForm1::AnswerBox(std::string_view name) {
    // Enter, Space and Escape answer the box opened last, as its one button does; the browser must
    // not close a box itself. Tab stays inside the box.
    if (name != "Tab" && IsBoxKey(name)) {
        DismissBox();
    }
    return IsBoxKey(name);
}

void TForm1::DismissBox() {
    if (dialogs_.empty()) {
        return;
    }
    dialogs_.pop_back();
    session_->BoxDismissed();
    // The page behind the boxes was inert: the focus the game gave meanwhile takes effect now.
    if (session_->Boxes().empty()) {
        SetFocus(session_->Focused());
    }
}

void TForm1::ReportFocus() {
    // With a box open, the box has the focus; the window keeps its own for when the box closes.
    if (!session_->Boxes().empty()) {
        return;
    }
    // The window itself, or nothing on the stage, holds the focus: Form1Itself.
    const std::size_t index = IndexOfControl(page::FocusedId());
    if (index != session_->Focused()) {
        session_->FocusMoved(index);
    }
}

void TForm1::Timer1Timer() {
    session_->TimerWoke();
}

void TForm1::Show(std::size_t control) {
    page::SetHidden(IdOf(control), false);
}

void TForm1::Hide(std::size_t control) {
    page::SetHidden(IdOf(control), true);
}

void TForm1::SetText(std::size_t control, const std::string& text) {
    page::SetText(IdOf(control), text);
}

void TForm1::SetSquareColor(ColorValue color) {
    page::SetBackgroundColor(IdOf(IndexOf(Control::Panel1)), CssColor(color));
}

void TForm1::SetFocus(std::size_t control) {
    // Behind an open box the page is inert and takes no focus: it moves when the last box closes.
    if (!dialogs_.empty()) {
        return;
    }
    page::Focus(control == Form1Itself ? WindowFocus : IdOf(control));
}

bool TForm1::ArmTimer(std::chrono::milliseconds delay) {
    // The browser always has a timeout to give.
    Timer1.Arm(delay);
    return true;
}

void TForm1::StopTimer() {
    Timer1.Stop();
}

void TForm1::OpenBox(BoxIcon icon, const std::string& text) {
    // The dialogs stand for the session's boxes, one for one: its place among them numbers it.
    const auto number = static_cast<int>(dialogs_.size()) + 1;
    dialogs_.push_back(std::make_unique<MessageBox>(icon, text, number, [this] { DismissBox(); }));
}

} // namespace pintaro
