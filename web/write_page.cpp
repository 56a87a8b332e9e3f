// Writes what the page takes from the game's one description of the window, at build time: the
// start screen as HTML with its figures as CSS, filled into the page's templates, and the same
// description as JSON for the browser tests.
// Usage (run by node): write_page DIGEST SOURCES JSON [TEMPLATE OUTPUT]...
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

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pintaro {
namespace {

// Beside the description's own types below.
using pintaro::Json;

// The hidden picture that holds the background tile takes the tile's size; the tile is square, and
// its height is the step between tiles both ways, as the desktop windows lay them.
constexpr std::string_view TileId = "Image1";
constexpr int TileStep = Form1Controls.at(IndexOfControl(TileId)).bounds.height;
// The file the browser decodes the tile from, the same bytes the desktop programs carry.
constexpr std::string_view TileFile = "tile.jpg";

std::string HexColor(ColorValue color) {
    std::ostringstream hex;
    hex << '#' << std::hex;
    for (const int channel : {RedOf(color), GreenOf(color), BlueOf(color)}) {
        hex << channel / 16 << channel % 16;
    }
    return hex.str();
}

// Text as HTML, attribute values included. UTF-8 passes through.
std::string Html(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string Json(const Rect& rect) {
    return "{\"left\": " + std::to_string(rect.left) + ", \"top\": " + std::to_string(rect.top) +
           ", \"width\": " + std::to_string(rect.width) +
           ", \"height\": " + std::to_string(rect.height) + "}";
}

std::string Json(const PixelRect& area) {
    return Json(Rect{area.left, area.top, area.right - area.left, area.bottom - area.top});
}

std::string JsonOrNull(const std::optional<int>& value) {
    return value ? std::to_string(*value) : "null";
}

// The square is the same size in either arrangement.
Bevel SquareBevel() {
    const Rect& square = LayoutOf(Control::Panel1).bounds;
    return RaisedBevel(square.width, square.height, BevelWidth);
}

constexpr PerKind<std::string_view> KindNames{
    .label = "label", .picture = "picture", .panel = "panel", .button = "button"};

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
    json += ", \"textColor\": " +
            (control.textColor ? Json(CssColor(*control.textColor)) : std::string("null"));
    json += ", \"caption\": " + Json(control.caption) +
            ", \"shownAtStart\": " + (control.ShownAtStart() ? "true" : "false") +
            ", \"tabOrder\": " + JsonOrNull(control.tabOrder) +
            ", \"tabStop\": " + (control.tabStop ? "true" : "false") +
            ", \"colorIndex\": " + JsonOrNull(control.colorIndex) + "}";
    return json;
}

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

// For the page's script, which keeps the keys the game takes until the game runs: the browser's
// names of the table's keys and a box's, and a mask of the mixes of modifiers with which the
// window takes them (bit 1 Shift, bit 2 Ctrl, bit 4 a system modifier, the mix's value being
// its bit's place).
std::string TakenKeys() {
    int mixes = 0;
    for (int mix = 0; mix < 8; ++mix) {
        const Modifiers held{
            .shift = (mix & 1) != 0, .ctrl = (mix & 2) != 0, .system = (mix & 4) != 0};
        mixes |= WindowTakes(held) ? 1 << mix : 0;
    }
    std::vector<std::string_view> names(BoxKeys.begin(), BoxKeys.end());
    for (const auto& [name, cap] : BrowserKeys) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    std::string keys;
    for (const std::string_view name : names) {
        keys += (keys.empty() ? "" : ", ") + Json(name);
    }
    return "{keys: [" + keys + "], mixes: " + std::to_string(mixes) + "}";
}

template <typename Items, typename Write>
std::string JsonList(const Items& items, Write write, std::string_view indent) {
    std::string list = "[";
    for (auto item = std::begin(items); item != std::end(items); ++item) {
        list += (item == std::begin(items) ? "\n" : ",\n") + std::string(indent) + write(*item);
    }
    return list + "\n  ]";
}

// The game's texts and figures, for the tests to read rather than restate.
// The square's raised edge, band by band in the order they are filled, and the face inside.
std::string BevelJson(const Bevel& bevel) {
    const auto band = [](const BevelBand& b) {
        return "{\"area\": " + Json(b.area) + ", \"shade\": \"" +
               (b.shade == BevelShade::Light ? "light" : "shadow") + "\"}";
    };
    return "{\"bands\": " + JsonList(bevel.bands, band, "      ") +
           ", \"face\": " + Json(bevel.face) + "}";
}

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
    return JsonList(TilesCovering({0, 0, width, height}, TileStep, width, height), corner, "    ");
}

// The comma-separated names as a JSON list.
std::string JsonNames(std::string_view names) {
    std::string list = "[";
    while (!names.empty()) {
        const std::size_t comma = std::min(names.find(','), names.size());
        list += (list.size() > 1 ? ", " : "") + Json(names.substr(0, comma));
        names.remove_prefix(std::min(comma + 1, names.size()));
    }
    return list + "]";
}

std::string Description(std::string_view digest, std::string_view sources) {
    const auto color = [](std::size_t i) {
        return "{\"name\": " + Json(ColorNames.at(i)) +
               ", \"rgb\": " + Json(CssColor(ColorValues.at(i))) + "}";
    };
    std::array<std::size_t, ColorCount> colorIndices{};
    std::iota(colorIndices.begin(), colorIndices.end(), std::size_t{0});
    const auto tabName = [](std::size_t index) { return Json(Form1Controls.at(index).name); };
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

// The figures of one arrangement as custom properties, which the page's style sheet turns into
// lengths at the stage's scale.
std::string Figures(const Rect& rect) {
    return "--left:" + std::to_string(rect.left) + ";--top:" + std::to_string(rect.top) +
           ";--width:" + std::to_string(rect.width) + ";--height:" + std::to_string(rect.height) +
           ";";
}

// One window pixel in CSS of an arrangement `width` × `height`: the largest that shows the whole
// stage in the visible screen, as the stage's width on screen over its width in window pixels. A
// factor inside calc() only: a length then multiplies before it divides, and a window the stage's
// size gets every length, and every tile, on whole pixels (Firefox keeps 100dvw divided by the
// stage's width a sixtieth of a pixel short of one).
std::string Unit(int width, int height) {
    return "(min(100dvw,100dvh*" + std::to_string(width) + "/" + std::to_string(height) + ")/" +
           std::to_string(width) + ")";
}

// A length of `pixels` window pixels in an arrangement whose unit is `unit`, written out rather
// than through var(--unit): a browser parses a var() anew whenever it restyles the element.
std::string Length(int pixels, const std::string& unit) {
    return "calc(" + std::to_string(pixels) + "*" + unit + ")";
}

std::string StageFigures(int width, int height) {
    return "--stage-width:" + std::to_string(width) + ";--stage-height:" + std::to_string(height) +
           ";--unit:" + Unit(width, height) + ";";
}

std::string ControlStyle(const ControlLayout& control) {
    std::string style = "#" + std::string(control.name) + "{" + Figures(control.bounds);
    if (control.font) {
        style += "--font-size:" + std::to_string(control.font->pixelSize) + ";font-family:\"" +
                 std::string(control.font->face) +
                 "\",sans-serif;font-weight:" + (control.font->bold ? "700" : "400") + ";";
    }
    if (control.textColor) {
        style += "color:" + CssColor(*control.textColor) + ";";
    }
    return style + "}\n";
}

// The square's raised edge, drawn over its colour: one flat background layer a band. The first
// layer is on top, so the bands go in the reverse of the order they are filled in.
std::string BevelImages() {
    const Bevel bevel = SquareBevel();
    std::string images;
    for (auto band = bevel.bands.rbegin(); band != bevel.bands.rend(); ++band) {
        const std::string_view shade =
            band->shade == BevelShade::Light ? "var(--bevel-light)" : "var(--bevel-shadow)";
        images += images.empty() ? "linear-gradient(" : ",linear-gradient(";
        images.append(shade).append(",").append(shade).append(")");
    }
    return "#" + std::string(NameOf(Control::Panel1)) + "{background-image:" + images +
           ";background-repeat:no-repeat}\n";
}

// Where the square's edge's bands lie in the arrangement `width` × `height`, in window pixels at
// the stage's scale. The square restyles on most taps: lengths without var() keep that cheap.
std::string BevelPlaces(int width, int height) {
    const Bevel bevel = SquareBevel();
    const std::string unit = Unit(width, height);
    std::string positions;
    std::string sizes;
    for (auto band = bevel.bands.rbegin(); band != bevel.bands.rend(); ++band) {
        const PixelRect& area = band->area;
        const std::string separator = positions.empty() ? "" : ",";
        positions += separator + Length(area.left, unit) + " " + Length(area.top, unit);
        sizes += separator + Length(area.right - area.left, unit) + " " +
                 Length(area.bottom - area.top, unit);
    }
    return "#" + std::string(NameOf(Control::Panel1)) + "{background-position:" + positions +
           ";background-size:" + sizes + "}\n";
}

// The stucco as the desktop windows lay it: a tile from the stage's top-left corner, then one every
// step both ways, the last column and row cut off by the stage's edges. The browser decodes the
// tile itself.
std::string TiledBackground() {
    const std::string step = "calc(" + std::to_string(TileStep) + "*var(--unit))";
    return "background-image:url(\"" + std::string(TileFile) +
           "\");background-position:0 0;background-origin:border-box;background-size:" + step +
           " " + step + ";background-repeat:repeat;";
}

// The window's figures, then the upright arrangement's on every portrait screen: a phone or a
// tablet held upright fills more of its screen that way, with larger targets, than with the
// window's landscape arrangement scaled to its width.
std::string Style() {
    std::string style = "#Form1{" + StageFigures(ClientWidth, ClientHeight) +
                        "background-color:" + CssColor(Cream) + ";" + TiledBackground() + "}\n";
    for (const ControlLayout& control : Form1Controls) {
        style += ControlStyle(control);
    }
    style += BevelImages() + BevelPlaces(ClientWidth, ClientHeight);
    style += "@media (orientation:portrait){\n#Form1{" + StageFigures(UprightWidth, UprightHeight) +
             "--wrap:normal}\n" + BevelPlaces(UprightWidth, UprightHeight);
    for (const ControlLayout& control : Form1Controls) {
        // Upright, a label wraps within its width.
        const std::string wrap = control.kind == ControlKind::Label
                                     ? "--max-width:" + std::to_string(control.upright.width) + ";"
                                     : "";
        style += "#" + std::string(control.name) + "{" + Figures(control.upright) + wrap + "}\n";
    }
    return style + "}\n";
}

std::string_view TagOf(const ControlLayout& control) {
    constexpr PerKind<std::string_view> Tags{
        .label = "span", .picture = "img", .panel = "div", .button = "button"};
    // The instructions are the page's heading: what the player reads first.
    return control.caption == Instructions ? "h1" : Tags.Of(control.kind);
}

std::string ControlHtml(const ControlLayout& control) {
    const std::string_view tag = TagOf(control);
    std::string html = "<" + std::string(tag) + " id=\"" + std::string(control.name) + "\"";
    if (control.kind == ControlKind::Label) {
        html += " class=\"label\"";
    }
    if (control.kind == ControlKind::Button) {
        html += " type=\"button\"";
    }
    // The picture shows the tile the style sheet lays over the stage: the same file, fetched once.
    if (control.kind == ControlKind::Picture) {
        html += " src=\"" + std::string(TileFile) + "\" alt=\"\" width=\"" +
                std::to_string(control.bounds.width) + "\" height=\"" +
                std::to_string(control.bounds.height) + "\"";
    }
    // The arrow keys reach the square, Tab does not; the page moves the focus itself.
    if (control.kind == ControlKind::Panel) {
        html += " tabindex=\"-1\"";
    }
    if (control.name == NameOfFocus(FirstFocus())) {
        html += " autofocus";
    }
    if (!control.ShownAtStart()) {
        html += " hidden";
    }
    // An image is a void element: it has no text and no end tag.
    if (control.kind == ControlKind::Picture) {
        return html + ">\n";
    }
    return html + ">" + Html(control.caption) + "</" + std::string(tag) + ">\n";
}

std::string Stage() {
    std::string html;
    for (const ControlLayout& control : Form1Controls) {
        html += ControlHtml(control);
    }
    return html;
}

std::string Fill(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [name, value] : values) {
        const std::string placeholder = "@" + name + "@";
        for (auto at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

bool Write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

int Run(std::span<char*> arguments) {
    if (arguments.size() < 3 || arguments.size() % 2 != 1) {
        return 2;
    }
    bool written = Write(arguments[2], Description(arguments[0], arguments[1]));
    const std::map<std::string, std::string> values = {
        {"TITLE", std::string(ApplicationTitle)},
        {"DESCRIPTION", Html(Instructions)},
        {"DESCRIPTION_JSON", Json(Instructions)},
        {"CREAM", HexColor(Cream)},
        {"FIGURES", Style()},
        {"STAGE", Stage()},
        {"TAKEN_KEYS", TakenKeys()},
    };
    for (std::size_t i = 3; i + 1 < arguments.size(); i += 2) {
        std::ifstream file(arguments[i], std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        written = file.good() || file.eof() ? Write(arguments[i + 1], Fill(text, values)) && written
                                            : false;
    }
    return written ? 0 : 1;
}

} // namespace
} // namespace pintaro

int main(int argc, char** argv) {
    return pintaro::Run(std::span(argv, static_cast<std::size_t>(argc)).subspan(1));
}
