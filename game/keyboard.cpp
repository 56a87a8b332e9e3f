// The focus walk, decided once for every front end.
#include "game/keyboard.h"

namespace pintaro {

namespace {

constexpr auto TabCount = static_cast<int>(TabOrder.size());

const ControlLayout& ControlAt(int tabPosition) {
    return Form1Controls.at(TabOrder.at(static_cast<std::size_t>(tabPosition)));
}

bool CanTakeFocus(Phase phase, int tabPosition, bool tabStopsOnly) {
    const ControlLayout& control = ControlAt(tabPosition);
    return ShownIn(phase, control.name) && (control.tabStop || !tabStopsOnly);
}

// The next control after `from` that can take the focus, `step` one way or the other, wrapping
// round; from the window, the first (or last) such control.
std::string_view Walk(Phase phase, std::string_view from, int step, bool tabStopsOnly) {
    const std::size_t index = IndexOfControl(from);
    int position =
        index == NoControl ? (step > 0 ? -1 : TabCount) : *Form1Controls.at(index).tabOrder;
    for (int tried = 0; tried < TabCount; ++tried) {
        position = (position + step + TabCount) % TabCount;
        if (CanTakeFocus(phase, position, tabStopsOnly)) {
            return ControlAt(position).name;
        }
    }
    return from;
}

bool IsButton(std::string_view name) {
    const std::size_t index = IndexOfControl(name);
    return index != NoControl && Form1Controls.at(index).kind == ControlKind::Button;
}

KeyOutcome Click(std::string_view focused) {
    if (!IsButton(focused)) {
        return {focused, KeyEffect::None};
    }
    // The start button hides itself; the focus falls back to the window, not to the next button.
    const bool hidesItself = focused == NameOf(Control::Button11);
    return {hidesItself ? WindowFocus : focused, KeyEffect::Click};
}

KeyOutcome Arrow(Phase phase, std::string_view focused, int step) {
    // With the window holding the focus, the arrows wait for Tab or a click.
    if (focused == WindowFocus) {
        return {focused, KeyEffect::None};
    }
    return {Walk(phase, focused, step, false), KeyEffect::None};
}

} // namespace

bool ShownIn(Phase phase, std::string_view name) {
    const std::size_t index = IndexOfControl(name);
    return index != NoControl && Form1Controls.at(index).ShownIn(phase);
}

std::string_view FirstFocus() {
    return PressKey(Phase::Idle, WindowFocus, Key::Tab).focusAfter;
}

KeyOutcome PressKey(Phase phase, std::string_view focused, Key key) {
    // The answer names the table's own controls, never the caller's string, which may not live.
    const std::size_t index = IndexOfControl(focused);
    focused = index == NoControl ? WindowFocus : Form1Controls.at(index).name;
    switch (key) {
    case Key::Tab:
        return {Walk(phase, focused, 1, true), KeyEffect::None};
    case Key::ShiftTab:
        return {Walk(phase, focused, -1, true), KeyEffect::None};
    case Key::Left:
    case Key::Up:
        return Arrow(phase, focused, -1);
    case Key::Right:
    case Key::Down:
        return Arrow(phase, focused, 1);
    case Key::Space:
    case Key::Enter:
        return Click(focused);
    case Key::ShiftEnter:
    case Key::CtrlEnter:
        break;
    }
    return {focused, KeyEffect::None};
}

std::string_view NameOf(Key key) {
    switch (key) {
    case Key::Tab:
        return "Tab";
    case Key::ShiftTab:
        return "Shift+Tab";
    case Key::Left:
        return "Left";
    case Key::Up:
        return "Up";
    case Key::Right:
        return "Right";
    case Key::Down:
        return "Down";
    case Key::Space:
        return "Space";
    case Key::Enter:
        return "Enter";
    case Key::ShiftEnter:
        return "Shift+Enter";
    case Key::CtrlEnter:
        return "Ctrl+Enter";
    }
    return "";
}

std::string_view NameOf(Phase phase) {
    return phase == Phase::Idle ? "idle" : "playing";
}

std::string_view NameOf(KeyEffect effect) {
    return effect == KeyEffect::Click ? "click" : "none";
}

} // namespace pintaro
