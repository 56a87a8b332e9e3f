// The page's elements as the game's code reaches them, by their ids: a handful of small
// JavaScript functions, so that the page loads no binding library before its first frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pintaro::page {

void SetHidden(std::string_view id, bool hidden);
void SetText(std::string_view id, std::string_view text);
void SetBackgroundColor(std::string_view id, std::string_view cssColor);
// Moves the focus without scrolling the page.
void Focus(std::string_view id);
// Calls `clicked(target)` on each click on the element `id`, for as long as the element lives.
using ClickHandler = void (*)(void* target);
void ListenToClicks(std::string_view id, ClickHandler clicked, void* target);
// The id of the element that has the focus; empty when none has (the page's body has it).
std::string FocusedId();

// A click on one of the stage's buttons, or a key, that the page kept before the game ran.
struct EarlyEvent {
    bool isClick = false;
    // The button's id for a click; the key's name as the browser gives it for a key.
    std::string name;
    bool shift = false;
    bool ctrl = false;
};
// What the page kept, in order; from then on it keeps nothing more.
std::vector<EarlyEvent> TakeEarlyEvents();

// A modal <dialog> with a caption, a text and one OK button, whose ids end in `number`; it goes
// over everything on the page, and its OK takes the focus.
void OpenDialog(int number, bool error, std::string_view caption, std::string_view text);
void CloseDialog(int number);
// The id of the OK button of the dialog `number`.
std::string DialogOkId(int number);

} // namespace pintaro::page
