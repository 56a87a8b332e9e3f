// The keyboard's table of cases, which the keyboard tests of every front end play on their real
// windows, every key and mix of modifiers they press, and the names their messages give them.
#pragma once

#include "game/form1_layout.h"
#include "game/keyboard.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pintaro {

// Every key the window answers.
inline constexpr auto KeyCaps =
    std::to_array<KeyCap>({KeyCap::Tab, KeyCap::Enter, KeyCap::Space, KeyCap::Left, KeyCap::Up,
                           KeyCap::Right, KeyCap::Down});

// A key as a player presses it: the key and the modifiers held.
struct KeyChord {
    KeyCap cap;
    Modifiers held;
};

// Every key the window answers, alone and with each mix of Shift and Ctrl: what each front end's
// keyboard test presses to hold its key codes to TableKey. The system modifiers are left out, as
// the platforms act on them first (Alt+Space opens the window's menu, Alt+Left goes back a page).
inline constexpr auto KeyChords = [] {
    constexpr auto Mixes = std::to_array<Modifiers>(
        {{}, {.shift = true}, {.ctrl = true}, {.shift = true, .ctrl = true}});
    std::array<KeyChord, KeyCaps.size() * Mixes.size()> chords{};
    std::size_t next = 0;
    for (const KeyCap cap : KeyCaps) {
        for (const Modifiers held : Mixes) {
            chords.at(next++) = {cap, held};
        }
    }
    return chords;
}();

// The first press in KeyChords that the table reads as `key`; throws if none is.
KeyChord ChordOf(Key key);

std::string NameOf(const KeyChord& chord);
// The phase as the tests' messages and the page's test build name it.
std::string_view NameOf(Phase phase);
std::string_view NameOf(Key key);
std::string_view NameOf(KeyCap cap);
std::string_view NameOf(KeyEffect effect);

struct KeyRow {
    Phase phase;
    std::size_t focused;
    Key key;
    KeyOutcome outcome;
};

namespace keyboard_detail {

// The control called `name`; a name the description lacks fails the build.
constexpr std::size_t Named(std::string_view name) {
    const std::size_t index = IndexOfControl(name);
    if (index == NoControl) {
        throw std::invalid_argument("no control of that name");
    }
    return index;
}

inline constexpr std::size_t Button1 = Named("Button1");
inline constexpr std::size_t Button2 = Named("Button2");
inline constexpr std::size_t Button3 = Named("Button3");
inline constexpr std::size_t Button10 = Named("Button10");
inline constexpr std::size_t Button11 = Named("Button11");
inline constexpr std::size_t Button12 = Named("Button12");
inline constexpr std::size_t Panel1 = Named("Panel1");
inline constexpr std::size_t Window = Form1Itself;
inline constexpr std::size_t Last = TabOrder.back();

} // namespace keyboard_detail

// The keyboard's behaviour case by case, as a player finds it; every front end's keyboard test
// plays these rows on its real window.
inline constexpr auto KeyboardRows = [] {
    using namespace keyboard_detail;
    return std::to_array<KeyRow>({
        // Tab walks the visible buttons and wraps; the square is no tab stop.
        {Phase::Idle, Button1, Key::Tab, {Button2, KeyEffect::None}},
        {Phase::Idle, Button10, Key::Tab, {Button11, KeyEffect::None}},
        {Phase::Idle, Button11, Key::Tab, {Button12, KeyEffect::None}},
        {Phase::Idle, Last, Key::Tab, {Button1, KeyEffect::None}},
        {Phase::Idle, Button1, Key::ShiftTab, {Last, KeyEffect::None}},
        {Phase::Idle, Button12, Key::ShiftTab, {Button11, KeyEffect::None}},
        {Phase::Playing, Button10, Key::Tab, {Button12, KeyEffect::None}},
        {Phase::Playing, Last, Key::Tab, {Button1, KeyEffect::None}},
        {Phase::Playing, Button12, Key::ShiftTab, {Button10, KeyEffect::None}},
        {Phase::Playing, Panel1, Key::Tab, {Button1, KeyEffect::None}},
        {Phase::Playing, Panel1, Key::ShiftTab, {Last, KeyEffect::None}},
        // The arrows walk the same order without regard to tab stops, so they reach the square.
        {Phase::Idle, Button1, Key::Right, {Button2, KeyEffect::None}},
        {Phase::Idle, Button1, Key::Down, {Button2, KeyEffect::None}},
        {Phase::Idle, Button1, Key::Left, {Last, KeyEffect::None}},
        {Phase::Idle, Button1, Key::Up, {Last, KeyEffect::None}},
        {Phase::Idle, Last, Key::Right, {Button1, KeyEffect::None}},
        {Phase::Idle, Button10, Key::Down, {Button11, KeyEffect::None}},
        {Phase::Playing, Button1, Key::Left, {Panel1, KeyEffect::None}},
        {Phase::Playing, Last, Key::Down, {Panel1, KeyEffect::None}},
        {Phase::Playing, Panel1, Key::Right, {Button1, KeyEffect::None}},
        {Phase::Playing, Panel1, Key::Up, {Last, KeyEffect::None}},
        {Phase::Playing, Button10, Key::Right, {Button12, KeyEffect::None}},
        // Space, and Enter with no Shift or Ctrl, click the focused button.
        {Phase::Idle, Button1, Key::Space, {Button1, KeyEffect::Click}},
        {Phase::Idle, Button1, Key::Enter, {Button1, KeyEffect::Click}},
        {Phase::Idle, Button1, Key::ShiftEnter, {Button1, KeyEffect::None}},
        {Phase::Idle, Button1, Key::CtrlEnter, {Button1, KeyEffect::None}},
        {Phase::Playing, Button3, Key::Space, {Button3, KeyEffect::Click}},
        {Phase::Playing, Button12, Key::Enter, {Button12, KeyEffect::Click}},
        {Phase::Playing, Button3, Key::ShiftEnter, {Button3, KeyEffect::None}},
        {Phase::Playing, Button3, Key::CtrlEnter, {Button3, KeyEffect::None}},
        {Phase::Playing, Panel1, Key::Space, {Panel1, KeyEffect::None}},
        {Phase::Playing, Panel1, Key::Enter, {Panel1, KeyEffect::None}},
        // A start from the keyboard hides the start button, and the focus falls back to the window.
        {Phase::Idle, Button11, Key::Space, {Window, KeyEffect::Click}},
        {Phase::Idle, Button11, Key::Enter, {Window, KeyEffect::Click}},
        // There, only Tab finds a button again.
        {Phase::Playing, Window, Key::Space, {Window, KeyEffect::None}},
        {Phase::Playing, Window, Key::Enter, {Window, KeyEffect::None}},
        {Phase::Playing, Window, Key::Right, {Window, KeyEffect::None}},
        {Phase::Playing, Window, Key::Left, {Window, KeyEffect::None}},
        {Phase::Playing, Window, Key::Down, {Window, KeyEffect::None}},
        {Phase::Playing, Window, Key::Tab, {Button1, KeyEffect::None}},
        {Phase::Playing, Window, Key::ShiftTab, {Last, KeyEffect::None}},
        {Phase::Idle, Window, Key::Tab, {Button1, KeyEffect::None}},
    });
}();

} // namespace pintaro
