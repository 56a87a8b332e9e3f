// The keys every front end answers alike: where each moves the focus, and when one clicks.
#pragma once

#include "game/form1_layout.h"

#include <array>
#include <string_view>

namespace pintaro {

enum class Key { Tab, ShiftTab, Left, Up, Right, Down, Space, Enter, ShiftEnter, CtrlEnter };

enum class KeyEffect { None, Click };

// The name that stands for the window itself holding the focus, which it does after a start from
// the keyboard until Tab or a click puts the focus on a button again.
inline constexpr std::string_view WindowFocus = "Form1";

struct KeyOutcome {
    std::string_view focusAfter;
    KeyEffect effect;
    constexpr bool operator==(const KeyOutcome&) const = default;
};

// What `key` does with the focus on the control called `focused` (or on the window, for any other
// name). The name after is the description's own, or WindowFocus. A click's
// own effects come on top: the start button hides itself, and the focus falls back to the window.
KeyOutcome PressKey(Phase phase, std::string_view focused, Key key);

// The control that has the focus when the window first shows: where Tab from the window lands.
std::string_view FirstFocus();

// Whether the control called `name` shows in `phase`.
bool ShownIn(Phase phase, std::string_view name);

std::string_view NameOf(Key key);
std::string_view NameOf(Phase phase);
std::string_view NameOf(KeyEffect effect);

struct KeyRow {
    Phase phase;
    std::string_view focused;
    Key key;
    KeyOutcome outcome;
};

// The keyboard's behaviour case by case, as a player finds it; every front end's keyboard test
// plays these rows on its real window.
inline constexpr auto KeyboardRows = std::to_array<KeyRow>({
    // Tab walks the visible buttons and wraps; the square is no tab stop.
    {Phase::Idle, "Button1", Key::Tab, {"Button2", KeyEffect::None}},
    {Phase::Idle, "Button10", Key::Tab, {"Button11", KeyEffect::None}},
    {Phase::Idle, "Button11", Key::Tab, {"Button12", KeyEffect::None}},
    {Phase::Idle, LastButton, Key::Tab, {"Button1", KeyEffect::None}},
    {Phase::Idle, "Button1", Key::ShiftTab, {LastButton, KeyEffect::None}},
    {Phase::Idle, "Button12", Key::ShiftTab, {"Button11", KeyEffect::None}},
    {Phase::Playing, "Button10", Key::Tab, {"Button12", KeyEffect::None}},
    {Phase::Playing, LastButton, Key::Tab, {"Button1", KeyEffect::None}},
    {Phase::Playing, "Button12", Key::ShiftTab, {"Button10", KeyEffect::None}},
    {Phase::Playing, "Panel1", Key::Tab, {"Button1", KeyEffect::None}},
    {Phase::Playing, "Panel1", Key::ShiftTab, {LastButton, KeyEffect::None}},
    // The arrows walk the same order without regard to tab stops, so they reach the square.
    {Phase::Idle, "Button1", Key::Right, {"Button2", KeyEffect::None}},
    {Phase::Idle, "Button1", Key::Down, {"Button2", KeyEffect::None}},
    {Phase::Idle, "Button1", Key::Left, {LastButton, KeyEffect::None}},
    {Phase::Idle, "Button1", Key::Up, {LastButton, KeyEffect::None}},
    {Phase::Idle, LastButton, Key::Right, {"Button1", KeyEffect::None}},
    {Phase::Idle, "Button10", Key::Down, {"Button11", KeyEffect::None}},
    {Phase::Playing, "Button1", Key::Left, {"Panel1", KeyEffect::None}},
    {Phase::Playing, LastButton, Key::Down, {"Panel1", KeyEffect::None}},
    {Phase::Playing, "Panel1", Key::Right, {"Button1", KeyEffect::None}},
    {Phase::Playing, "Panel1", Key::Up, {LastButton, KeyEffect::None}},
    {Phase::Playing, "Button10", Key::Right, {"Button12", KeyEffect::None}},
    // Space, and Enter with no Shift or Ctrl, click the focused button.
    {Phase::Idle, "Button1", Key::Space, {"Button1", KeyEffect::Click}},
    {Phase::Idle, "Button1", Key::Enter, {"Button1", KeyEffect::Click}},
    {Phase::Idle, "Button1", Key::ShiftEnter, {"Button1", KeyEffect::None}},
    {Phase::Idle, "Button1", Key::CtrlEnter, {"Button1", KeyEffect::None}},
    {Phase::Playing, "Button3", Key::Space, {"Button3", KeyEffect::Click}},
    {Phase::Playing, "Button12", Key::Enter, {"Button12", KeyEffect::Click}},
    {Phase::Playing, "Button3", Key::ShiftEnter, {"Button3", KeyEffect::None}},
    {Phase::Playing, "Button3", Key::CtrlEnter, {"Button3", KeyEffect::None}},
    {Phase::Playing, "Panel1", Key::Space, {"Panel1", KeyEffect::None}},
    {Phase::Playing, "Panel1", Key::Enter, {"Panel1", KeyEffect::None}},
    // A start from the keyboard hides the start button, and the focus falls back to the window.
    {Phase::Idle, "Button11", Key::Space, {WindowFocus, KeyEffect::Click}},
    {Phase::Idle, "Button11", Key::Enter, {WindowFocus, KeyEffect::Click}},
    // There, only Tab finds a button again.
    {Phase::Playing, WindowFocus, Key::Space, {WindowFocus, KeyEffect::None}},
    {Phase::Playing, WindowFocus, Key::Enter, {WindowFocus, KeyEffect::None}},
    {Phase::Playing, WindowFocus, Key::Right, {WindowFocus, KeyEffect::None}},
    {Phase::Playing, WindowFocus, Key::Left, {WindowFocus, KeyEffect::None}},
    {Phase::Playing, WindowFocus, Key::Down, {WindowFocus, KeyEffect::None}},
    {Phase::Playing, WindowFocus, Key::Tab, {"Button1", KeyEffect::None}},
    {Phase::Playing, WindowFocus, Key::ShiftTab, {LastButton, KeyEffect::None}},
    {Phase::Idle, WindowFocus, Key::Tab, {"Button1", KeyEffect::None}},
});

} // namespace pintaro
