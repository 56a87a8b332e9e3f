// Writes what the page takes from the game's one description of the window, at build time: the
// start screen as HTML with its figures as CSS, filled into the page's templates.
// Usage (run by node): write_page [TEMPLATE OUTPUT]...
#include "game/colors.h"
#include "game/form1_layout.h"
#include "game/keyboard.h"
#include "game/rules.h"
#include "picture/bevel.h"
#include "web/browser_keys.h"
#include "web/css_color.h"
#include "web/json.h"
#include "web/stage_figures.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace pintaro {
namespace {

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

// One window pixel in CSS of an arrangement `width` × `height`: the largest that shows the whole
// stage in the visible screen, as the stage's width on screen over its width in window pixels. A
// factor inside calc() only: a length then multiplies before it divides, and a window the stage's
// size gets every length, and every tile, on whole pixels (Firefox keeps 100dvw divided by the
// stage's width a sixtieth of a pixel short of one).
std::string Unit(int width, int height) {
    return "(min(100dvw,100dvh*" + std::to_string(width) + "/" + std::to_string(height) + ")/" +
           std::to_string(width) + ")";
}

// A length of `pixels` window pixels in an arrangement whose unit is `unit`. Every length is
// written out rather than through custom properties and var(): a browser parses a var() anew
// whenever it restyles the element, and a player's tap restyles the controls it changes.
std::string Length(int pixels, const std::string& unit) {
    return "calc(" + std::to_string(pixels) + "*" + unit + ")";
}

// The stage's own size and the stucco's step in an arrangement.
std::string StageFigures(int width, int height) {
    const std::string unit = Unit(width, height);
    const std::string step = Length(TileStep, unit);
    return "width:" + Length(width, unit) + ";height:" + Length(height, unit) +
           ";background-size:" + step + " " + step + ";";
}

// Where a control stands in an arrangement, and its size where it does not size itself to its
// text: a label keeps its text on one line, or upright wraps it within its width.
std::string ControlFigures(const ControlLayout& control, const Rect& rect, int stageWidth,
                           int stageHeight, bool upright) {
    const std::string unit = Unit(stageWidth, stageHeight);
    std::string figures =
        "left:" + Length(rect.left, unit) + ";top:" + Length(rect.top, unit) + ";";
    if (control.kind == ControlKind::Button || control.kind == ControlKind::Panel) {
        figures +=
            "width:" + Length(rect.width, unit) + ";height:" + Length(rect.height, unit) + ";";
    }
    if (control.font) {
        figures += "font-size:" + Length(control.font->pixelSize, unit) + ";";
    }
    if (control.kind == ControlKind::Label) {
        figures += upright ? "max-width:" + Length(rect.width, unit) + ";white-space:normal;"
                           : "white-space:pre;";
    }
    return figures;
}

std::string ControlStyle(const ControlLayout& control) {
    std::string style = "#" + std::string(control.name) + "{" +
                        ControlFigures(control, control.bounds, ClientWidth, ClientHeight, false);
    if (control.font) {
        style += "font-family:\"" + std::string(control.font->face) +
                 "\",sans-serif;font-weight:" + (control.font->bold ? "700" : "400") + ";";
    }
    if (control.textColor) {
        style += "color:" + CssColor(*control.textColor) + ";";
    }
    return style + "}\n";
}

// The square's raised edge, drawn over its colour: one flat background layer a band, light above
// and to the left, shadow below and to the right, in the page's own stand-ins for the system's 3-D
// colours (written out, as the lengths are). The first layer is on top, so the bands go in the
// reverse of the order they are filled in.
std::string BevelImages() {
    const Bevel bevel = SquareBevel();
    std::string images;
    for (auto band = bevel.bands.rbegin(); band != bevel.bands.rend(); ++band) {
        const std::string_view shade = band->shade == BevelShade::Light ? "#fff" : "#a0a0a0";
        images += images.empty() ? "linear-gradient(" : ",linear-gradient(";
        images.append(shade).append(",").append(shade).append(")");
    }
    return "#" + std::string(NameOf(Control::Panel1)) + "{background-image:" + images +
           ";background-repeat:no-repeat}\n";
}

// Where the square's edge's bands lie in the arrangement `width` × `height`, in window pixels at
// the stage's scale.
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
// step both ways (its size is among the stage's figures), the last column and row cut off by the
// stage's edges. The browser decodes the tile itself.
std::string TiledBackground() {
    return "background-image:url(\"" + std::string(TileFile) +
           "\");background-position:0 0;background-origin:border-box;background-repeat:repeat;";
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
             "}\n" + BevelPlaces(UprightWidth, UprightHeight);
    for (const ControlLayout& control : Form1Controls) {
        style += "#" + std::string(control.name) + "{" +
                 ControlFigures(control, control.upright, UprightWidth, UprightHeight, true) +
                 "}\n";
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
    if (arguments.size() % 2 != 0) {
        return 2;
    }
    bool written = true;
    const std::map<std::string, std::string> values = {
        {"TITLE", std::string(ApplicationTitle)},
        {"DESCRIPTION", Html(Instructions)},
        {"DESCRIPTION_JSON", Json(Instructions)},
        {"CREAM", HexColor(Cream)},
        {"FIGURES", Style()},
        {"STAGE", Stage()},
        {"TAKEN_KEYS", TakenKeys()},
    };
    for (std::size_t i = 0; i + 1 < arguments.size(); i += 2) {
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
