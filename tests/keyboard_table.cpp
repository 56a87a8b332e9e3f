// The names the keyboard tests give keys, presses, phases and their effects in their messages.
#include "tests/keyboard_table.h"

namespace pintaro {

// Modifiers come out as Alt, Ctrl, Shift, in that order, so Enter with Shift and Ctrl held reads
// Ctrl+Shift+Enter, though TableKey reads that press as Ctrl+Enter.
std::string NameOf(const KeyChord& chord) {
    std::string name;
    if (chord.held.system) {
        name += "Alt+";
    }
    if (chord.held.ctrl) {
        name += "Ctrl+";
    }
    if (chord.held.shift) {
        name += "Shift+";
    }
    return name + std::string(NameOf(chord.cap));
}

// KeyChords lists each key bare first, then with Shift, Ctrl and both, so the first match holds
// the fewest modifiers: Key::Space gives Space alone, not Shift+Space, and Key::CtrlEnter gives
// Ctrl+Enter without Shift.
KeyChord ChordOf(Key key) {
    for (const KeyChord& chord : KeyChords) {
        // For a press left to the platform TableKey is empty, and an empty optional equals no key,
        // so such a chord is passed over.
        if (TableKey(chord.cap, chord.held) == key) {
            return chord;
        }
    }
    throw std::invalid_argument("no press is " + std::string(NameOf(key)));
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
    // Reached only by a value no case lists.
    return "";
}

std::string_view NameOf(KeyCap cap) {
    switch (cap) {
    case KeyCap::Tab:
        return "Tab";
    case KeyCap::Enter:
        return "Enter";
    case KeyCap::Space:
        return "Space";
    case KeyCap::Left:
        return "Left";
    case KeyCap::Up:
        return "Up";
    case KeyCap::Right:
        return "Right";
    case KeyCap::Down:
        return "Down";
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
