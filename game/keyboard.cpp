// The focus walk, and which key a press is, decided once for every front end.
#include "game/keyboard.h"

namespace pintaro {

namespace {

constexpr auto TabCount = static_cast<int>(TabOrder.size());

bool CanTakeFocus(Phase phase, int tabPosition, bool tabStopsOnly) {
    const ControlLayout& control =
        Form1Controls.at(TabOrder.at(static_cast<std::size_t>(tabPosition)));
    return control.ShownIn(phase) && (control.tabStop || !tabStopsOnly);
}

// The next control after `from` that can take the focus, `step` one way or the other, wrapping
// round; from the window, the first (or last) such control.
std::size_t Walk(Phase phase, std::size_t from, int step, bool tabStopsOnly) {
    int position =
        from == Form1Itself ? (step > 0 ? -1 : TabCount) : *Form1Controls.at(from).tabOrder;
    for (int tried = 0; tried < TabCount; ++tried) {
        position = (position + step + TabCount) % TabCount;
        if (CanTakeFocus(phase, position, tabStopsOnly)) {
            return TabOrder.at(static_cast<std::size_t>(position));
        }
    }
    return from;
}

KeyOutcome Click(std::size_t focused) {
    if (focused == Form1Itself || Form1Controls.at(focused).kind != ControlKind::Button) {
        return {focused, KeyEffect::None};
    }
    // The start button hides itself; the focus falls back to the window, not to the next button.
    const bool hidesItself = focused == IndexOf(Control::Button11);
    return {hidesItself ? Form1Itself : focused, KeyEffect::Click};
}

KeyOutcome Arrow(Phase phase, std::size_t focused, int step) {
    // With the window holding the focus, the arrows wait for Tab or a click.
    if (focused == Form1Itself) {
        return {focused, KeyEffect::None};
    }
    return {Walk(phase, focused, step, false), KeyEffect::None};
}

// Only the controls in the tab order take the focus; any other index is the window's.
std::size_t FocusOrWindow(std::size_t control) {
    return control < Form1Controls.size() && Form1Controls.at(control).tabOrder ? control
                                                                                : Form1Itself;
}

} // namespace

std::optional<Key> TableKey(KeyCap cap, Modifiers held) {
    if (!WindowTakes(held)) {
        return std::nullopt;
    }
    if (cap == KeyCap::Enter) {
        return held.ctrl ? Key::CtrlEnter : held.shift ? Key::ShiftEnter : Key::Enter;
    }
    if (held.ctrl) {
        return std::nullopt;
    }
    switch (cap) {
    case KeyCap::Tab:
        return held.shift ? Key::ShiftTab : Key::Tab;
    case KeyCap::Space:
        return Key::Space;
    case KeyCap::Left:
        return Key::Left;
    case KeyCap::Up:
        return Key::Up;
    case KeyCap::Right:
        return Key::Right;
    case KeyCap::Down:
        return Key::Down;
    case KeyCap::Enter:
        break;
    }
    return std::nullopt;
}

std::size_t FirstFocus() {
    return PressKey(Phase::Idle, Form1Itself, Key::Tab).focusAfter;
}

KeyOutcome PressKey(Phase phase, std::size_t focused, Key key) {
    focused = FocusOrWindow(focused);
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

} // namespace pintaro
