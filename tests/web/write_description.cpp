// Writes the game's one description of the window as JSON for the browser tests, at build time:
// the layout, texts, figures and keyboard table they read rather than restate.
// Usage (run by node): write_description DIGEST SOURCES JSON
// DIGEST digests the sources the description was built from, which SOURCES names (comma-separated
// paths from the source folder); the tests digest the same files beside them and compare.
#include "game/colors.h"
#include "game/form1_layout.h"
#include "game/keyboard.h"
#include "game/rules.h"
#include "picture/bevel.h"
#include "picture/tiling.h"
#include "tests/keyboard_table.h"
#include "web/browser_keys.h"
#include "web/css_color.h"
#include "web/json.h"
#include "web/stage_figures.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace pintaro {
namespace {

// Beside the description's own types below.
using pintaro::Json;

// The other overloads nest this one for their areas. Declaring any Json in this namespace hides
// the outer overloads from unqualified lookup, so the using-declaration above has to stay for
// plain strings to resolve.
std::string Json(const Rect& rect) {
    return "{\"left\": " + std::to_string(rect.left) + ", \"top\": " + std::to_string(rect.top) +
           ", \"width\": " + std::to_string(rect.width) +
           ", \"height\": " + std::to_string(rect.height) + "}";
}

// Turns edges into a corner and a size, so that pixel areas read like layout bounds: {40, 64, 140,
// 106} is written with width 100 and height 42.
std::string Json(const PixelRect& area) {
    return Json(Rect{area.left, area.top, area.right - area.left, area.bottom - area.top});
}

// Keeps an absent value apart from zero: an index of 0 is written as 0, and only an empty optional
// as null.
std::string JsonOrNull(const std::optional<int>& value) {
    return value ? std::to_string(*value) : "null";
}

constexpr PerKind<std::string_view> KindNames{
    .label = "label", .picture = "picture", .panel = "panel", .button = "button"};

// Every member is written for every control, with null for a font, text colour, tab order or
// colour index the control lacks, so a reader can look up the same names on each.
std::string Json(const ControlLayout& control) {
    std::string json = "{\"name\": " + Json(control.name) +
                       ", \"kind\": " + Json(KindNames.Of(control.kind)) +
                       ", \"bounds\": " + Json(control.bounds) +
                       ", \"upright\": " + Json(control.upright) + ", \"font\": ";
    if (control.font) {
        json += "{\"face\": " + Json(control.font->face) +
                ", \"pixelSize\": " + std::to_string(control.font->pixelSize) +
                ", \"bold\": " + (control.font->bold ? "true" : "false") + "}";
    } else {
        json += "null";
    }
    // The explicit std::string gives both branches of the conditional one type.
    json += ", \"textColor\": " +
            (control.textColor ? Json(CssColor(*control.textColor)) : std::string("null"));
    json += ", \"caption\": " + Json(control.caption) +
            ", \"shownAtStart\": " + (control.ShownAtStart() ? "true" : "false") +
            ", \"tabOrder\": " + JsonOrNull(control.tabOrder) +
            ", \"tabStop\": " + (control.tabStop ? "true" : "false") +
            ", \"colorIndex\": " + JsonOrNull(control.colorIndex) + "}";
    return json;
}

// Phases, focus and keys go out as the names the keyboard table gives them, not as enum values or
// indexes, so reordering an enum leaves the JSON's meaning unchanged.
std::string Json(const KeyRow& row) {
    return "{\"phase\": " + Json(NameOf(row.phase)) +
           ", \"focused\": " + Json(NameOfFocus(row.focused)) +
           ", \"key\": " + Json(NameOf(row.key)) +
           ", \"focusAfter\": " + Json(NameOfFocus(row.outcome.focusAfter)) +
           ", \"effect\": " + Json(NameOf(row.outcome.effect)) + "}";
}

// A press as the browser names it, the table's key it is (null for none), and what it does on the
// first button before any game.
std::string Json(const KeyChord& chord) {
    const std::optional<Key> key = TableKey(chord.cap, chord.held);
    const std::size_t focused = FirstFocus();
    // A press that maps to no key of the table skips PressKey, and is described as leaving the
    // focus where it was with no effect.
    const KeyOutcome outcome =
        key ? PressKey(Phase::Idle, focused, *key) : KeyOutcome{focused, KeyEffect::None};
    return "{\"name\": " + Json(NameOf(chord)) +
           ", \"browserKey\": " + Json(BrowserKeyOf(chord.cap)) +
           ", \"shift\": " + (chord.held.shift ? "true" : "false") +
           ", \"ctrl\": " + (chord.held.ctrl ? "true" : "false") +
           ", \"key\": " + (key ? Json(NameOf(*key)) : std::string("null")) +
           ", \"focused\": " + Json(NameOfFocus(focused)) +
           ", \"focusAfter\": " + Json(NameOfFocus(outcome.focusAfter)) +
           ", \"effect\": " + Json(NameOf(outcome.effect)) + "}";
}

// Calls write on each item and joins the results, one to a line. The indent applies to the items
// alone; the closing bracket has a fixed two spaces. An empty range gives a bracket pair with a
// line break between, which is still valid JSON.
template <typename Items, typename Write>
std::string JsonList(const Items& items, Write write, std::string_view indent) {
    std::string list = "[";
    for (auto item = std::begin(items); item != std::end(items); ++item) {
        // The separator goes before each item, so there is no trailing comma, which JSON forbids.
        // Iterators are used rather than a range-for so that the first item can be told from the
        // rest.
        list += (item == std::begin(items) ? "\n" : ",\n") + std::string(indent) + write(*item);
    }
    return list + "\n  ]";
}

// The game's texts and figures, for the tests to read rather than restate.
// The square's raised edge, band by band in the order they are filled, and the face inside.
std::string BevelJson(const Bevel& bevel) {
    // Any shade other than Light is written as shadow, so a further BevelShade would need its own
    // case here.
    const auto band = [](const BevelBand& b) {
        return "{\"area\": " + Json(b.area) + ", \"shade\": \"" +
               (b.shade == BevelShade::Light ? "light" : "shadow") + "\"}";
    };
    return "{\"bands\": " + JsonList(bevel.bands, band, "      ") +
           ", \"face\": " + Json(bevel.face) + "}";
}

// Each text is written with a comma after it, which is valid only because gameSeconds always
// follows. The numbers are therefore kept last, the final one without a comma.
std::string RulesJson() {
    const auto texts = std::to_array<std::pair<std::string_view, std::string_view>>({
        {"rightVerdict", RightVerdict},
        {"wrongVerdict", WrongVerdict},
        {"finalMessagePrefix", FinalMessagePrefix},
        {"scorePrefix", ScorePrefix},
        {"pointsSuffix", PointsSuffix},
        {"noTimerMessage", NoTimerMessage},
    });
    std::string json = "{";
    for (const auto& [name, text] : texts) {
        json += "\n    " + Json(name) + ": " + Json(text) + ",";
    }
    return json + "\n    \"gameSeconds\": " + std::to_string(GameSeconds) +
           ",\n    \"rightAnswerPoints\": " + std::to_string(RightAnswerPoints) +
           ",\n    \"wrongAnswerPoints\": " + std::to_string(WrongAnswerPoints) + "\n  }";
}

// Where the desktop windows lay each tile over a client area of `width` × `height`: the top-left
// corners, in their order.
std::string TilesJson(int width, int height) {
    const auto corner = [](const TilePlace& place) {
        return "[" + std::to_string(place.left) + ", " + std::to_string(place.top) + "]";
    };
    // The dirty rectangle is the whole client area, so no tile is left out. With a step of 100,
    // 688 × 493 gives 35 corners, running down the first column before the second: [0, 0] to [0,
    // 400], then [100, 0].
    return JsonList(TilesCovering({0, 0, width, height}, TileStep, width, height), corner, "    ");
}

// The comma-separated names as a JSON list.
std::string JsonNames(std::string_view names) {
    std::string list = "[";
    while (!names.empty()) {
        // Without a comma, find returns npos, and the minimum turns that into the end of the last
        // name.
        const std::size_t comma = std::min(names.find(','), names.size());
        list += (list.size() > 1 ? ", " : "") + Json(names.substr(0, comma));
        // Also drops the comma, but never more than is left, since remove_prefix past the end is
        // undefined. For "a.h,b.h" the first pass removes 4 characters and the second min(4, 3) =
        // 3, which empties the view and ends the loop.
        names.remove_prefix(std::min(comma + 1, names.size()));
    }
    return list + "]";
}

// Builds the whole document as one string. The digest and source names are copied in as given;
// everything else comes from the game's own constants and tables.
std::string Description(std::string_view digest, std::string_view sources) {
    const auto color = [](std::size_t i) {
        return "{\"name\": " + Json(ColorNames.at(i)) +
               ", \"rgb\": " + Json(CssColor(ColorValues.at(i))) + "}";
    };
    // JsonList hands its writer only the item, so it is given the indices 0 to ColorCount - 1,
    // from which the writer reaches a colour's name and value together.
    std::array<std::size_t, ColorCount> colorIndices{};
    std::iota(colorIndices.begin(), colorIndices.end(), std::size_t{0});
    // TabOrder holds indexes into Form1Controls; at() throws if one is out of range.
    const auto tabName = [](std::size_t index) { return Json(Form1Controls.at(index).name); };
    // Json is passed to JsonList wrapped in lambdas because an overloaded name alone cannot be
    // deduced as a template argument.
    return "{\n  \"sourceDigest\": " + Json(digest) + ",\n  \"sources\": " + JsonNames(sources) +
           ",\n  \"applicationTitle\": " + Json(ApplicationTitle) +
           ",\n  \"clientWidth\": " + std::to_string(ClientWidth) +
           ",\n  \"clientHeight\": " + std::to_string(ClientHeight) +
           ",\n  \"uprightWidth\": " + std::to_string(UprightWidth) +
           ",\n  \"uprightHeight\": " + std::to_string(UprightHeight) +
           ",\n  \"tileStep\": " + std::to_string(TileStep) +
           ",\n  \"tiles\": " + TilesJson(ClientWidth, ClientHeight) +
           ",\n  \"uprightTiles\": " + TilesJson(UprightWidth, UprightHeight) +
           ",\n  \"cream\": " + Json(CssColor(Cream)) +
           ",\n  \"bevelWidth\": " + std::to_string(BevelWidth) +
           ",\n  \"bevel\": " + BevelJson(SquareBevel()) +
           ",\n  \"timerPeriodMilliseconds\": " + std::to_string(TimerPeriodMilliseconds) +
           ",\n  \"windowFocus\": " + Json(WindowFocus) + ",\n  \"rules\": " + RulesJson() +
           ",\n  \"colors\": " + JsonList(colorIndices, color, "    ") + ",\n  \"controls\": " +
           JsonList(
               Form1Controls, [](const auto& c) { return Json(c); }, "    ") +
           ",\n  \"tabOrder\": " + JsonList(TabOrder, tabName, "    ") + ",\n  \"keyboardRows\": " +
           JsonList(
               KeyboardRows, [](const auto& r) { return Json(r); }, "    ") +
           ",\n  \"keyChords\": " +
           JsonList(
               KeyChords, [](const auto& c) { return Json(c); }, "    ") +
           "\n}\n";
}

// Returns 2 for a wrong argument count and 1 when the file could not be opened or written, so that
// the build step running it can fail.
int Run(std::span<char*> arguments) {
    if (arguments.size() != 3) {
        return 2;
    }
    // Binary mode keeps the newlines as written on every platform.
    std::ofstream file(arguments[2], std::ios::binary);
    file << Description(arguments[0], arguments[1]);
    return file ? 0 : 1;
}

} // namespace
} // namespace pintaro

// Passes on the arguments without the program's name, so Run counts just DIGEST, SOURCES and JSON.
int main(int argc, char** argv) {
    return pintaro::Run(std::span(argv, static_cast<std::size_t>(argc)).subspan(1));
}
