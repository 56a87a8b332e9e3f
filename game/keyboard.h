// The keys every front end answers alike: which key a press is, where each moves the focus, and
// when one clicks.
#pragma once

#include "game/form1_layout.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace pintaro {

enum class Key { Tab, ShiftTab, Left, Up, Right, Down, Space, Enter, ShiftEnter, CtrlEnter };

enum class KeyEffect { None, Click };

// The keys of the keyboard the window answers, whatever the modifiers; each front end names only
// the codes its platform gives them.
enum class KeyCap { Tab, Enter, Space, Left, Up, Right, Down };

// The modifiers held with a key. `system` stands for Alt, AltGr, Meta and the Windows or Command
// key: the platform's own shortcuts.
struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool system = false;
    constexpr bool operator==(const Modifiers&) const = default;
};

// The table's key for `cap` pressed with `held`, if any. A system modifier makes it none; Ctrl
// wins over Shift, and with Ctrl only Enter is the table's (Ctrl+Enter, which clicks nothing);
// Shift turns Tab and Enter into Shift+Tab and Shift+Enter and leaves Space and the arrows as
// they are.
std::optional<Key> TableKey(KeyCap cap, Modifiers held);

// Whether the window takes a press of one of its keys with `held`, answering it with TableKey's
// key or, if none, with nothing; otherwise the platform has the press, for its own shortcuts.
constexpr bool WindowTakes(Modifiers held) {
    return !held.system;
}

// The name that stands for the window itself holding the focus, which it does after a start from
// the keyboard until Tab or a click puts the focus on a button again.
inline constexpr std::string_view WindowFocus = "Form1";

// The control's name in the description, or WindowFocus for the window itself (Form1Itself).
constexpr std::string_view NameOfFocus(std::size_t control) {
    return control < Form1Controls.size() ? Form1Controls.at(control).name : WindowFocus;
}

struct KeyOutcome {
    // A control's index in Form1Controls, or Form1Itself.
    std::size_t focusAfter;
    KeyEffect effect;
    constexpr bool operator==(const KeyOutcome&) const = default;
};

// What `key` does with the focus on the control at `focused` (or on the window, for Form1Itself
// or any index past the controls). A click's own effects come on top: the start button hides
// itself, and the focus falls back to the window.
KeyOutcome PressKey(Phase phase, std::size_t focused, Key key);

// The control that has the focus when the window first shows: where Tab from the window lands.
std::size_t FirstFocus();

} // namespace pintaro
