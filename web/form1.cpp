// The stage: the controls the page already shows, found by their names in the window's
// description, and the player's clicks and keys passed on to the rules.
#include "web/form1.h"

#include "picture/jpeg_decoder.h"
#include "picture/tiling.h"
#include "resources/tile_jpeg.h"
#include "web/message_box.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <optional>

namespace pintaro {

namespace {

using emscripten::val;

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

unsigned TimeOfDayMilliseconds() {
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    return static_cast<unsigned>(duration_cast<milliseconds>(now % days(1)).count());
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
    ListenToPage();
    PlayBackEarlyEvents();
    FormCreate();
    FormPaint();
}

void TForm1::ListenToPage() {
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        if (Form1Controls.at(i).kind != ControlKind::Button) {
            continue;
        }
        auto& target = clickTargets_.at(i);
        target = {this, static_cast<int>(i)};
        const std::string selector = "#" + std::string(Form1Controls.at(i).name);
        emscripten_set_click_callback(selector.c_str(), &target, EM_FALSE, &TForm1::OnClick);
    }
    // Captured on the window, so that the keys a box needs arrive before the box's own handling.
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
            const std::size_t index = IndexOfControl(event["click"].as<std::string>());
            queue_.Push({Event::Kind::Click, static_cast<int>(index)});
        } else {
            TakeKey(event["key"].as<std::string>(), event["shift"].as<bool>(),
                    event["ctrl"].as<bool>(), false);
        }
    }
}

EM_BOOL TForm1::OnClick(int /*eventType*/, const EmscriptenMouseEvent* /*event*/, void* target) {
    const auto* click = static_cast<ClickTarget*>(target);
    click->form->queue_.Push({Event::Kind::Click, click->index});
    return EM_FALSE;
}

EM_BOOL TForm1::OnKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* self) {
    return static_cast<TForm1*>(self)->TakeKey(event->key, event->shiftKey, event->ctrlKey,
                                               event->altKey || event->metaKey)
               ? EM_TRUE
               : EM_FALSE;
}

bool TForm1::TakeKey(std::string_view name, bool shift, bool ctrl, bool alt) {
    if (name == "Escape") {
        // The game closes its boxes itself, in its own order: the browser must not close one.
        queue_.Push({Event::Kind::Escape, 0});
        return true;
    }
    const std::optional<Key> key = StageKey(name, shift, ctrl, alt);
    if (!key) {
        return false;
    }
    // In a box, Tab stays inside it, and its OK button answers Space and Enter itself.
    const val focused = document_["activeElement"];
    if (!focused.call<val>("closest", val("dialog")).isNull()) {
        if (*key == Key::Tab || *key == Key::ShiftTab) {
            return true;
        }
        if (focused["tagName"].as<std::string>() == "BUTTON") {
            return false;
        }
    }
    queue_.Push({Event::Kind::Key, static_cast<int>(*key)});
    return true;
}

void TForm1::Run() {
    for (;;) {
        Dispatch(queue_.Next());
    }
}

void TForm1::Dispatch(const Event& event) {
    switch (event.kind) {
    case Event::Kind::Click:
        // A click queued before a box opened must not reach the page behind it.
        if (boxes_.empty()) {
            Click(static_cast<std::size_t>(event.value));
        }
        return;
    case Event::Kind::Key:
        Press(static_cast<Key>(event.value));
        return;
    case Event::Kind::Escape:
        if (!boxes_.empty()) {
            boxes_.back()->Dismiss();
        }
        return;
    case Event::Kind::Tick:
        Timer1.Deliver(event, [this] { Timer1Timer(); });
        return;
    case Event::Kind::BoxDismissed:
        for (MessageBox* box : boxes_) {
            if (box->Number() == event.value) {
                box->Dismiss();
            }
        }
        return;
    }
}

void TForm1::Click(std::size_t index) {
    // A clicked button takes the focus, as the browser gives it to one under the mouse; a click
    // kept from before the game ran gets it only now.
    FocusOn(Form1Controls.at(index).name);
    if (Form1Controls.at(index).name == NameOf(Control::Button11)) {
        Button11Click();
    } else {
        Button1Click(controls_.at(index));
    }
}

void TForm1::Press(Key key) {
    // Behind an open box the page takes no key; Enter there answers the box.
    if (!boxes_.empty()) {
        if (key == Key::Enter) {
            boxes_.back()->Dismiss();
        }
        return;
    }
    const std::string focused = FocusedName();
    const KeyOutcome outcome = PressKey(CurrentPhase(), focused, key);
    // The focus moves first: a click may open a box, which hands the focus back when it closes.
    FocusOn(outcome.focusAfter);
    if (outcome.effect == KeyEffect::Click) {
        Click(IndexOfControl(focused));
    }
}

std::string TForm1::FocusedName() const {
    const val focused = document_["activeElement"];
    const std::string id = focused.isNull() ? "" : focused["id"].as<std::string>();
    return IndexOfControl(id) == NoControl ? std::string(WindowFocus) : id;
}

Phase TForm1::CurrentPhase() const {
    const val& start = controls_.at(IndexOfControl(NameOf(Control::Button11)));
    return start["hidden"].as<bool>() ? Phase::Playing : Phase::Idle;
}

void TForm1::FocusOn(std::string_view name) {
    const std::size_t index = IndexOfControl(name);
    (index == NoControl ? stage_ : controls_.at(index)).call<void>("focus", FocusOptions());
}

void TForm1::FormCreate() {
    random_.seed(TimeOfDayMilliseconds());
}

void TForm1::FormPaint() {
    if (!tileLoaded_) {
        LoadTile();
    }
    // The tile is square: its height is the step both ways. None means the tile could not be
    // decoded, and what the page showed before stays.
    const val& image = controls_.at(IndexOfControl("Image1"));
    const int step = image["height"].as<int>();
    if (step == 0) {
        return;
    }
    const int width = background_["width"].as<int>();
    const int height = background_["height"].as<int>();
    val context = background_.call<val>("getContext", val("2d"));
    // One copy per column and row, the last ones cut off by the surface's edge.
    const TileSpan tiles = TilesMeeting({0, 0, width, height}, step, width, height);
    for (int column = tiles.firstColumn; column <= tiles.lastColumn; ++column) {
        for (int row = tiles.firstRow; row <= tiles.lastRow; ++row) {
            context.call<void>("drawImage", image, column * step, row * step);
        }
    }
}

void TForm1::LoadTile() {
    tileLoaded_ = true;
    val& image = controls_.at(IndexOfControl("Image1"));
    image.set("width", 0);
    image.set("height", 0);
    const std::optional<RgbImage> tile = DecodeJpeg(TileJpeg());
    if (!tile) {
        return;
    }
    image.set("width", tile->width);
    image.set("height", tile->height);
    image.call<val>("getContext", val("2d")).call<void>("putImageData", TileImageData(*tile), 0, 0);
}

void TForm1::Button11Click() {
    game_.Button11Click();
}

void TForm1::Button1Click(const val& sender) {
    game_.Button1Click(sender["textContent"].as<std::string>());
}

void TForm1::Timer1Timer() {
    game_.Timer1Timer();
}

val& TForm1::ControlElement(Control control) {
    return controls_.at(IndexOfControl(NameOf(control)));
}

void TForm1::Show(Control control) {
    ControlElement(control).set("hidden", false);
}

void TForm1::Hide(Control control) {
    val& element = ControlElement(control);
    // The browser would leave the focus nowhere; it falls back to the window instead, where Tab
    // starts again from the first button.
    if (element.strictlyEquals(document_["activeElement"])) {
        FocusOn(WindowFocus);
    }
    element.set("hidden", true);
}

void TForm1::SetCaption(Control label, const std::string& text) {
    ControlElement(label).set("textContent", text);
}

void TForm1::SetSquareColor(ColorValue color) {
    ControlElement(Control::Panel1)["style"].set("backgroundColor",
                                                 "rgb(" + std::to_string(RedOf(color)) + ", " +
                                                     std::to_string(GreenOf(color)) + ", " +
                                                     std::to_string(BlueOf(color)) + ")");
}

void TForm1::SetTimerEnabled(bool enabled) {
    if (enabled) {
        Timer1.Start();
    } else {
        Timer1.Stop();
    }
}

void TForm1::ShowMessage(const std::string& text) {
    MessageBox box(text, ++boxesShown_, queue_);
    boxes_.push_back(&box);
    // The same loop as the page's own: ticks go on, and may open the final box over this one.
    while (!box.Dismissed()) {
        Dispatch(queue_.Next());
    }
    boxes_.pop_back();
}

int TForm1::Random(int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(random_);
}

} // namespace pintaro
