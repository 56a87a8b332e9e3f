// The page's side of the elements the game's code reaches: each a few lines of JavaScript that
// the build puts beside the WebAssembly, with strings passed as UTF-8 bytes and their length.
#include "web/page.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>

// JavaScript, which clang-format and clang-tidy would read as C++.
// clang-format off
// NOLINTBEGIN
EM_JS(void, pintaro_page_set_hidden, (const char* id, int idLength, int hidden), {
    document.getElementById(UTF8ToString(id, idLength)).hidden = hidden !== 0;
});

EM_JS(void, pintaro_page_set_text, (const char* id, int idLength, const char* text, int length), {
    document.getElementById(UTF8ToString(id, idLength)).textContent = UTF8ToString(text, length);
});

EM_JS(void, pintaro_page_set_background_color,
      (const char* id, int idLength, const char* color, int length), {
    document.getElementById(UTF8ToString(id, idLength)).style.backgroundColor =
        UTF8ToString(color, length);
});

// Focusing makes the browser bring the page's style up to date first, in the middle of the game's
// handler: an element that has the focus already is left alone.
EM_JS(void, pintaro_page_focus, (const char* id, int idLength), {
    var element = document.getElementById(UTF8ToString(id, idLength));
    if (element !== document.activeElement) {
        element.focus({ preventScroll: true });
    }
});

EM_JS(int, pintaro_page_focused_id, (char* buffer, int size), {
    var focused = document.activeElement;
    var id = focused && focused !== document.body ? focused.id : "";
    stringToUTF8(id, buffer, size);
    return lengthBytesUTF8(id);
});

// Reads nothing from the event: the game needs no position, and asking for one would make the
// browser lay the page out before the game's handler runs.
EM_JS(void, pintaro_page_listen_to_clicks,
      (const char* id, int idLength, pintaro::page::ClickHandler clicked, void* target), {
    document.getElementById(UTF8ToString(id, idLength)).addEventListener("click", function () {
        wasmTable.get(clicked)(target);
    });
});

// The page's script keeps the early events in pintaroEarly until the game takes them.
EM_JS(int, pintaro_page_take_early_events, (), {
    if (typeof pintaroEarly === "undefined") {
        return 0;
    }
    pintaroEarly.stop();
    return pintaroEarly.events.length;
});

EM_JS(int, pintaro_page_early_event_name, (int index, char* buffer, int size), {
    var event = pintaroEarly.events[index];
    var name = "click" in event ? event.click : event.key;
    stringToUTF8(name, buffer, size);
    return lengthBytesUTF8(name);
});

EM_JS(int, pintaro_page_early_event_flags, (int index), {
    var event = pintaroEarly.events[index];
    return ("click" in event ? 1 : 0) | (event.shift ? 2 : 0) | (event.ctrl ? 4 : 0);
});

// Screen readers announce the dialog as an alert that wants an answer.
EM_JS(void, pintaro_page_open_dialog,
      (int number, int error, const char* caption, int captionLength, const char* text,
       int textLength), {
    function element(tag, id, className) {
        var made = document.createElement(tag);
        made.id = id + number;
        if (className) {
            made.className = className;
        }
        return made;
    }
    var dialog = element("dialog", "Box", error ? "message-box error" : "message-box");
    dialog.setAttribute("role", "alertdialog");
    dialog.setAttribute("aria-labelledby", "BoxCaption" + number);
    dialog.setAttribute("aria-describedby", "BoxText" + number);
    var title = element("div", "BoxCaption", "caption");
    title.textContent = UTF8ToString(caption, captionLength);
    var message = element("p", "BoxText", "text");
    message.textContent = UTF8ToString(text, textLength);
    var ok = element("button", "BoxOk", "");
    ok.type = "button";
    ok.textContent = "OK";
    var buttons = element("div", "BoxButtons", "buttons");
    buttons.append(ok);
    dialog.append(title, message, buttons);
    document.body.append(dialog);
    dialog.showModal();
    ok.focus();
});

EM_JS(void, pintaro_page_close_dialog, (int number), {
    var dialog = document.getElementById("Box" + number);
    dialog.close();
    dialog.remove();
});
// NOLINTEND
// clang-format on

namespace pintaro::page {

namespace {

int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

// A string the page writes into a buffer of ours: `write(buffer, size)` writes at most size bytes,
// its terminating zero included, and returns the whole string's length.
template <typename Write> std::string ReadString(Write write) {
    std::array<char, 64> buffer{};
    const int length = write(buffer.data(), static_cast<int>(buffer.size()));
    if (length < static_cast<int>(buffer.size())) {
        return {buffer.data(), static_cast<std::size_t>(length)};
    }
    std::string whole(static_cast<std::size_t>(length) + 1, '\0');
    write(whole.data(), length + 1);
    whole.pop_back();
    return whole;
}

} // namespace

void SetHidden(std::string_view id, bool hidden) {
    pintaro_page_set_hidden(id.data(), Length(id), hidden ? 1 : 0);
}

void SetText(std::string_view id, std::string_view text) {
    pintaro_page_set_text(id.data(), Length(id), text.data(), Length(text));
}

void SetBackgroundColor(std::string_view id, std::string_view cssColor) {
    pintaro_page_set_background_color(id.data(), Length(id), cssColor.data(), Length(cssColor));
}

void Focus(std::string_view id) {
    pintaro_page_focus(id.data(), Length(id));
}

void ListenToClicks(std::string_view id, ClickHandler clicked, void* target) {
    pintaro_page_listen_to_clicks(id.data(), Length(id), clicked, target);
}

std::string FocusedId() {
    return ReadString(&pintaro_page_focused_id);
}

std::vector<EarlyEvent> TakeEarlyEvents() {
    std::vector<EarlyEvent> events;
    const int count = pintaro_page_take_early_events();
    for (int i = 0; i < count; ++i) {
        const int flags = pintaro_page_early_event_flags(i);
        events.push_back({
            .isClick = (flags & 1) != 0,
            .name = ReadString([i](char* buffer, int size) {
                return pintaro_page_early_event_name(i, buffer, size);
            }),
            .shift = (flags & 2) != 0,
            .ctrl = (flags & 4) != 0,
        });
    }
    return events;
}

void OpenDialog(int number, bool error, std::string_view caption, std::string_view text) {
    pintaro_page_open_dialog(number, error ? 1 : 0, caption.data(), Length(caption), text.data(),
                             Length(text));
}

void CloseDialog(int number) {
    pintaro_page_close_dialog(number);
}

std::string DialogOkId(int number) {
    return "BoxOk" + std::to_string(number);
}

} // namespace pintaro::page
