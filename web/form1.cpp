// The stage: the controls the page already shows, found by their names in the window's
// description; the player's clicks and keys, the timeouts and the boxes' answers passed on to the
// game, and what the game asks for carried out on the page.
#include "web/form1.h"

#include "game/color_draw.h"
#include "picture/jpeg_decoder.h"
#include "picture/tiling.h"
#include "resources/tile_jpeg.h"
#include "web/css_color.h"

#include <utility>

namespace pintaro {

namespace {

using emscripten::val;

// One step of the tile's decoding: a row of the blocks a JPEG is coded in, at the usual
// subsampling, which stays short even on a slow phone.
constexpr int TileRowsPerFrame = 16;

// The tile's pixels as the canvas takes them: red, green, blue and an opaque alpha.
val TileImageData(const RgbImage& tile) {
    std::vector<unsigned char> rgba;
    rgba.reserve(tile.pixels.size() / 3 * 4);
    for (auto pixel = tile.pixels.cbegin(); pixel != tile.pixels.cend(); pixel += 3) {
        rgba.insert(rgba.end(), pixel, pixel + 3);
        rgba.push_back(0xFF);
    }
    // The view is only valid until the next allocation: the typed array copies it at once.
    const val bytes = val::global("Uint8ClampedArray")
                          .new_(emscripten::typed_memory_view(rgba.size(), rgba.data()));
    return val::global("ImageData").new_(bytes, tile.width, tile.height);
}

// The key the stage answers for the browser's name of it and its modifiers.
std::optional<Key> StageKey(std::string_view name, bool shift, bool ctrl, bool alt) {
    if (alt) {
        return std::nullopt;
    }
    if (name == "Enter") {
        return ctrl ? Key::CtrlEnter : shift ? Key::ShiftEnter : Key::Enter;
    }
    if (ctrl) {
        return std::nullopt;
    }
    if (name == "Tab") {
        return shift ? Key::ShiftTab : Key::Tab;
    }
    constexpr std::array<std::pair<std::string_view, Key>, 5> Plain = {{
        {" ", Key::Space},
        {"ArrowLeft", Key::Left},
        {"ArrowUp", Key::Up},
        {"ArrowRight", Key::Right},
        {"ArrowDown", Key::Down},
    }};
    for (const auto& [plainName, key] : Plain) {
        if (name == plainName) {
            return key;
        }
    }
    return std::nullopt;
}

val FocusOptions() {
    val options = val::object();
    options.set("preventScroll", true);
    return options;
}

} // namespace

TForm1::TForm1() : document_(val::global("document")) {
    const auto byId = [this](std::string_view id) {
        return document_.call<val>("getElementById", val(std::string(id)));
    };
    stage_ = byId(WindowFocus);
    background_ = byId("Background");
    for (const ControlLayout& control : Form1Controls) {
        controls_.push_back(byId(control.name));
    }
    FormCreate();
}

void TForm1::FormCreate() {
    session_.emplace(*this, clock_, TimeOfDaySeed());
    ListenToPage();
    PlayBackEarlyEvents();
    // The rest of the start-up runs a short step a frame: the page shows the browser's own tiles
    // meanwhile, and no step holds the page long, even on a slow phone, where the decoder's
    // first run also compiles it and filling the form's surface at once would take a while.
    tileDecoding_.emplace(TileJpeg());
    emscripten_request_animation_frame_loop(&TForm1::OnFrame, this);
}

EM_BOOL TForm1::OnFrame(double /*time*/, void* self) {
    return static_cast<TForm1*>(self)->StartUpStep() ? EM_TRUE : EM_FALSE;
}

bool TForm1::StartUpStep() {
    if (!tileDecoding_) {
        return PaintTileRow();
    }
    if (!tileDecoding_->Continue(TileRowsPerFrame)) {
        ShowTile(tileDecoding_->Take());
        tileDecoding_.reset();
        FormPaint();
    }
    return true;
}

void TForm1::ListenToPage() {
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        if (Form1Controls.at(i).kind != ControlKind::Button) {
            continue;
        }
        auto& target = clickTargets_.at(i);
        target = {this, i};
        const std::string selector = "#" + std::string(Form1Controls.at(i).name);
        emscripten_set_click_callback(selector.c_str(), &target, EM_FALSE, &TForm1::OnClick);
    }
    // Captured on the window, so that the keys a box answers arrive before the box's own handling.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &TForm1::OnKeyDown);
}

void TForm1::PlayBackEarlyEvents() {
    const val early = val::global("pintaroEarly");
    if (early.isUndefined()) {
        return;
    }
    early.call<void>("stop");
    const val events = early["events"];
    const int count = events["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        const val event = events[i];
        if (event.hasOwnProperty("click")) {
            ClickOn(IndexOfControl(event["click"].as<std::string>()));
        } else {
            TakeKey(event["key"].as<std::string>(), event["shift"].as<bool>(),
                    event["ctrl"].as<bool>(), false);
        }
    }
}

EM_BOOL TForm1::OnClick(int /*eventType*/, const EmscriptenMouseEvent* /*event*/, void* target) {
    const auto* click = static_cast<ClickTarget*>(target);
    click->form->ClickOn(click->index);
    return EM_FALSE;
}

EM_BOOL TForm1::OnKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* self) {
    return static_cast<TForm1*>(self)->TakeKey(event->key, event->shiftKey, event->ctrlKey,
                                               event->altKey || event->metaKey)
               ? EM_TRUE
               : EM_FALSE;
}

void TForm1::ClickOn(std::size_t index) {
    // A clicked button takes the focus, as the browser gives it to one under the mouse; a click
    // kept from before the game ran gets it only now.
    controls_.at(index).call<void>("focus", FocusOptions());
    ReportFocus();
    session_->Click(index);
}

bool TForm1::TakeKey(std::string_view name, bool shift, bool ctrl, bool alt) {
    if (!boxes_.empty()) {
        return !alt && AnswerBox(name);
    }
    const std::optional<Key> key = StageKey(name, shift, ctrl, alt);
    if (!key) {
        return false;
    }
    ReportFocus();
    session_->Press(*key);
    return true;
}

bool TForm1::AnswerBox(std::string_view name) {
    // Enter, Space and Escape answer the box opened last, as its one button does; the browser must
    // not close a box itself. Tab stays inside the box.
    if (name == "Enter" || name == " " || name == "Escape") {
        DismissBox();
        return true;
    }
    return name == "Tab";
}

void TForm1::DismissBox() {
    if (boxes_.empty()) {
        return;
    }
    boxes_.pop_back();
    session_->BoxDismissed();
    // The page behind the boxes was inert: the focus the game gave meanwhile takes effect now.
    if (boxes_.empty()) {
        SetFocus(session_->Focused());
    }
}

void TForm1::ReportFocus() {
    // With a box open, the box has the focus; the window keeps its own for when the box closes.
    if (!boxes_.empty()) {
        return;
    }
    const val focused = document_["activeElement"];
    // The window itself, or nothing on the stage, holds the focus: Form1Itself.
    const std::size_t index =
        focused.isNull() ? Form1Itself : IndexOfControl(focused["id"].as<std::string>());
    if (index != session_->Focused()) {
        session_->FocusMoved(index);
    }
}

void TForm1::FormPaint() {
    // The tile is square: its height is the step both ways. None means the tile could not be
    // decoded, and what the page showed before stays.
    const int step = controls_.at(IndexOfControl("Image1"))["height"].as<int>();
    if (step == 0) {
        return;
    }
    const int width = background_["width"].as<int>();
    const int height = background_["height"].as<int>();
    tilesToPaint_ = TilesCovering({0, 0, width, height}, step, width, height);
    nextTile_ = 0;
}

bool TForm1::PaintTileRow() {
    if (nextTile_ == tilesToPaint_.size()) {
        return false;
    }
    const val& image = controls_.at(IndexOfControl("Image1"));
    val context = background_.call<val>("getContext", val("2d"));
    const int top = tilesToPaint_.at(nextTile_).top;
    for (; nextTile_ < tilesToPaint_.size() && tilesToPaint_.at(nextTile_).top == top;
         ++nextTile_) {
        const TilePlace& tile = tilesToPaint_.at(nextTile_);
        context.call<void>("drawImage", image, tile.left, tile.top);
    }
    return true;
}

void TForm1::ShowTile(const std::optional<RgbImage>& tile) {
    val& image = controls_.at(IndexOfControl("Image1"));
    image.set("width", 0);
    image.set("height", 0);
    if (!tile) {
        return;
    }
    image.set("width", tile->width);
    image.set("height", tile->height);
    image.call<val>("getContext", val("2d")).call<void>("putImageData", TileImageData(*tile), 0, 0);
}

void TForm1::Timer1Timer() {
    session_->TimerWoke();
}

void TForm1::Show(std::size_t control) {
    controls_.at(control).set("hidden", false);
}

void TForm1::Hide(std::size_t control) {
    controls_.at(control).set("hidden", true);
}

void TForm1::SetText(std::size_t control, const std::string& text) {
    controls_.at(control).set("textContent", text);
}

void TForm1::SetSquareColor(ColorValue color) {
    controls_.at(IndexOf(Control::Panel1))["style"].set("backgroundColor", CssColor(color));
}

void TForm1::SetFocus(std::size_t control) {
    // Behind an open box the page is inert and takes no focus: it moves when the last box closes.
    if (!boxes_.empty()) {
        return;
    }
    (control == Form1Itself ? stage_ : controls_.at(control)).call<void>("focus", FocusOptions());
}

bool TForm1::ArmTimer(std::chrono::milliseconds delay) {
    // The browser always has a timeout to give.
    Timer1.Arm(delay);
    return true;
}

void TForm1::StopTimer() {
    Timer1.Stop();
}

void TForm1::OpenBox(BoxIcon icon, const std::string& text) {
    boxes_.push_back(
        std::make_unique<MessageBox>(icon, text, ++boxesOpened_, [this] { DismissBox(); }));
}

} // namespace pintaro
