// The browser's names of the keys the window answers, for the page and for the page's writer.
#pragma once

#include "game/keyboard.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace pintaro {

// KeyboardEvent.key for each key the window answers.
inline constexpr auto BrowserKeys = std::to_array<std::pair<std::string_view, KeyCap>>({
    {"Tab", KeyCap::Tab},
    {"Enter", KeyCap::Enter},
    {" ", KeyCap::Space},
    {"ArrowLeft", KeyCap::Left},
    {"ArrowUp", KeyCap::Up},
    {"ArrowRight", KeyCap::Right},
    {"ArrowDown", KeyCap::Down},
});

// The keys that answer an open box, as its one button: Enter, Space and Escape; Tab stays inside
// the box.
inline constexpr auto BoxKeys = std::to_array<std::string_view>({"Enter", " ", "Escape", "Tab"});

constexpr bool IsBoxKey(std::string_view name) {
    for (const std::string_view key : BoxKeys) {
        if (key == name) {
            return true;
        }
    }
    return false;
}

constexpr std::optional<KeyCap> CapOfBrowserKey(std::string_view name) {
    for (const auto& [browserName, cap] : BrowserKeys) {
        if (browserName == name) {
            return cap;
        }
    }
    return std::nullopt;
}

constexpr std::string_view BrowserKeyOf(KeyCap cap) {
    for (const auto& [browserName, each] : BrowserKeys) {
        if (each == cap) {
            return browserName;
        }
    }
    return {};
}

} // namespace pintaro
