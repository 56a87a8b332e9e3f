// The stage: controls laid out for 96 dpi on a 688 × 493 page, events passed on to the rules.
#include "web/form1.h"

#include "picture/jpeg_decoder.h"
#include "picture/tiling.h"
#include "resources/tile_jpeg.h"
#include "web/message_box.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>

namespace pintaro {

namespace {

using emscripten::val;

constexpr int ClientWidth = 688;
constexpr int ClientHeight = 493;
constexpr char Cream[] = "rgb(255, 251, 240)";
// The colour buttons stand in one column, one every 40 pixels.
constexpr int ColorButtonLeft = 568;
constexpr int ColorButtonTop = 40;
constexpr int ColorButtonWidth = 85;
constexpr int ColorButtonHeight = 35;
constexpr int ColorButtonStep = 40;
constexpr int ColorButtonPixelSize = 19;
// The square's raised edge: light above and to the left, shadow below and to the right.
constexpr char Bevel[] = "5px solid";
constexpr char BevelColors[] = "rgb(255, 255, 255) rgb(160, 160, 160) rgb(160, 160, 160) "
                               "rgb(255, 255, 255)";

// The page's style sheet maps "Comic Sans MS" to the bundled Comic Neue where the real one is
// missing; Liberation Sans has Arial's metrics.
std::string ComicSans(int pixelSize, bool bold) {
    return std::string(bold ? "bold " : "") + std::to_string(pixelSize) +
           "px \"Comic Sans MS\", sans-serif";
}
constexpr char ArialBold20[] = "bold 20px Arial, \"Liberation Sans\", sans-serif";

std::string Pixels(double value) {
    return std::to_string(value) + "px";
}

// Inline styles, each control's written in one go.
std::string Position(int left, int top) {
    return "left:" + std::to_string(left) + "px;top:" + std::to_string(top) + "px;";
}

std::string Size(int width, int height) {
    return "width:" + std::to_string(width) + "px;height:" + std::to_string(height) + "px;";
}

std::string Font(const std::string& font) {
    return "font:" + font + ";";
}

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

} // namespace

TForm1::TForm1() : document_(val::global("document")) {
    viewport_ = document_.call<val>("getElementById", val("Viewport"));
    stage_ = document_.call<val>("getElementById", val("Form1"));
    stage_["style"].set("cssText",
                        Size(ClientWidth, ClientHeight) + "background-color:" + Cream + ";");

    // Creation order is stacking order and, for the buttons, tab order. The background canvas is
    // the form's own surface, beneath every control.
    Background = AddControl("canvas", "Background", Position(0, 0));
    Background.set("width", ClientWidth);
    Background.set("height", ClientHeight);
    Label1 = AddLabel(
        "Label1",
        "Clique le plus vite sur le bouton correspondant à la couleur du carré au centre !",
        ComicSans(15, true), "black", 32, 8);
    // The hidden picture that holds the background tile; it takes the tile's size when the tile
    // is decoded, at the first paint.
    Image1 = AddControl("canvas", "Image1", Position(112, 216));
    Image1.set("width", 0);
    Image1.set("height", 0);
    Image1.set("hidden", true);
    Label2 = AddLabel("Label2", "", ComicSans(15, true), "black", 40, 64);
    Label2.set("hidden", true);
    Label3 = AddLabel("Label3", "", ArialBold20, "red", 464, 64);
    Label3.set("hidden", true);
    Panel1 = AddControl("div", "Panel1",
                        Position(232, 144) + Size(150, 150) + "border:" + Bevel +
                            ";border-color:" + BevelColors + ";");
    // The arrow keys reach the square; Tab passes it by.
    Panel1.set("tabIndex", -1);
    Panel1.set("hidden", true);
    tabOrder_.push_back(Panel1);
    for (int i = 0; i < ColorCount - 1; ++i) {
        tabOrder_.push_back(AddColorButton(i, i));
    }
    tabOrder_.push_back(AddButton(StartButtonIndex, "Commencer !", 21, 248, 216, 169, 57));
    tabOrder_.push_back(AddColorButton(StartButtonIndex + 1, ColorCount - 1));

    ListenToPage();
    FitStage();
    FormCreate();
    FormPaint();
    // The first button in tab order starts with the focus, as on a desktop window.
    buttons_.front().call<void>("focus");
}

val TForm1::AddControl(const char* tag, const char* name, const std::string& style) {
    val element = document_.call<val>("createElement", val(tag));
    element.set("id", name);
    element["style"].set("cssText", style);
    stage_.call<void>("append", element);
    return element;
}

val TForm1::AddLabel(const char* name, const std::string& text, const std::string& font,
                     const char* color, int left, int top) {
    // Labels size themselves to their text, anchored at their top-left corner.
    val label = AddControl("span", name, Position(left, top) + Font(font) + "color:" + color + ";");
    label.set("className", "label");
    label.set("textContent", text);
    return label;
}

val TForm1::AddButton(int index, const std::string& text, int pixelSize, int left, int top,
                      int width, int height) {
    const std::string name = "Button" + std::to_string(index + 1);
    val button =
        AddControl("button", name.c_str(),
                   Position(left, top) + Size(width, height) + Font(ComicSans(pixelSize, false)));
    button.set("type", "button");
    button.set("textContent", text);
    buttons_.push_back(button);
    return button;
}

val TForm1::AddColorButton(int index, int colorIndex) {
    // The caption comes from the colour table itself: answers are judged by comparing the two.
    const std::string caption(ColorNames.at(static_cast<std::size_t>(colorIndex)));
    return AddButton(index, caption, ColorButtonPixelSize, ColorButtonLeft,
                     ColorButtonTop + colorIndex * ColorButtonStep, ColorButtonWidth,
                     ColorButtonHeight);
}

void TForm1::ListenToPage() {
    for (int i = 0; i < ButtonCount; ++i) {
        auto& target = clickTargets_.at(static_cast<std::size_t>(i));
        target = {this, i};
        const std::string selector = "#Button" + std::to_string(i + 1);
        emscripten_set_click_callback(selector.c_str(), &target, EM_FALSE, &TForm1::OnClick);
    }
    // Captured on the window, so that the keys a box needs arrive before the box's own handling.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &TForm1::OnKeyDown);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                   &TForm1::OnResize);
}

EM_BOOL TForm1::OnClick(int /*eventType*/, const EmscriptenMouseEvent* /*event*/, void* target) {
    const auto* click = static_cast<ClickTarget*>(target);
    click->form->queue_.Push({Event::Kind::Click, click->index});
    return EM_FALSE;
}

EM_BOOL TForm1::OnKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* self) {
    if (event->ctrlKey || event->altKey || event->metaKey) {
        return EM_FALSE;
    }
    auto& queue = static_cast<TForm1*>(self)->queue_;
    const auto queueKey = [&queue](PageKey key) {
        queue.Push({Event::Kind::Key, static_cast<int>(key)});
    };
    const std::string_view key = event->key;
    if (key == "ArrowLeft" || key == "ArrowUp") {
        queueKey(PageKey::Previous);
        return EM_TRUE; // and the page does not scroll
    }
    if (key == "ArrowRight" || key == "ArrowDown") {
        queueKey(PageKey::Next);
        return EM_TRUE;
    }
    if (key == "Escape") {
        // The game closes its boxes itself, in its own order: the browser must not close one.
        queueKey(PageKey::Escape);
        return EM_TRUE;
    }
    // A focused button clicks on Enter by itself; anywhere else Enter answers an open box. That
    // Enter is then spent: the button a closing box hands the focus back to must not click too.
    if (key == "Enter" && !event->shiftKey &&
        val::global("document")["activeElement"]["tagName"].as<std::string>() != "BUTTON") {
        queueKey(PageKey::Enter);
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL TForm1::OnResize(int /*eventType*/, const EmscriptenUiEvent* /*event*/, void* self) {
    static_cast<TForm1*>(self)->queue_.Push({Event::Kind::Resize, 0});
    return EM_FALSE;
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
        if (!boxes_.empty()) {
            return;
        }
        if (event.value == StartButtonIndex) {
            Button11Click();
        } else {
            Button1Click(buttons_.at(static_cast<std::size_t>(event.value)));
        }
        return;
    case Event::Kind::Key:
        PressKey(static_cast<PageKey>(event.value));
        return;
    case Event::Kind::Tick:
        if (Timer1.Owns(event)) {
            Timer1Timer();
        }
        return;
    case Event::Kind::BoxDismissed:
        for (MessageBox* box : boxes_) {
            if (box->Number() == event.value) {
                box->Dismiss();
            }
        }
        return;
    case Event::Kind::Resize:
        FitStage();
        return;
    }
}

void TForm1::PressKey(PageKey key) {
    switch (key) {
    case PageKey::Enter:
    case PageKey::Escape:
        // Enter and Escape both answer the innermost box, as its default and cancel button.
        if (!boxes_.empty()) {
            boxes_.back()->Dismiss();
        }
        return;
    case PageKey::Previous:
        MoveFocus(-1);
        return;
    case PageKey::Next:
        MoveFocus(1);
        return;
    }
}

void TForm1::MoveFocus(int step) {
    const val focused = document_["activeElement"];
    const auto current =
        std::find_if(tabOrder_.cbegin(), tabOrder_.cend(),
                     [&focused](const val& control) { return control.strictlyEquals(focused); });
    if (current == tabOrder_.cend()) {
        return; // the page itself has the focus: the arrows wait for Tab or a click
    }
    // Unlike Tab, the arrows pass over no control for not being a tab stop: they reach the square.
    const auto count = static_cast<int>(tabOrder_.size());
    int index = static_cast<int>(std::distance(tabOrder_.cbegin(), current));
    for (int tried = 1; tried < count; ++tried) {
        index = (index + step + count) % count;
        const val& next = tabOrder_.at(static_cast<std::size_t>(index));
        if (!next["hidden"].as<bool>()) {
            next.call<void>("focus");
            return;
        }
    }
}

void TForm1::FitStage() {
    // The whole stage shows in any viewport, at the largest scale that keeps its aspect ratio.
    const val window = val::global("window");
    const double scale = std::min(window["innerWidth"].as<double>() / ClientWidth,
                                  window["innerHeight"].as<double>() / ClientHeight);
    val style = viewport_["style"];
    style.set("width", Pixels(ClientWidth * scale));
    style.set("height", Pixels(ClientHeight * scale));
    stage_["style"].set("transform", "scale(" + std::to_string(scale) + ")");
}

void TForm1::FormCreate() {
    random_.seed(TimeOfDayMilliseconds());
}

void TForm1::FormPaint() {
    if (!tileLoaded_) {
        LoadTile();
    }
    // The tile is square: its height is the step both ways. None means the tile could not be
    // decoded, and the cream beneath shows instead.
    const int step = Image1["height"].as<int>();
    if (step == 0) {
        return;
    }
    val context = Background.call<val>("getContext", val("2d"));
    // One copy per column and row, the last ones cut off by the canvas's edge.
    const TileSpan tiles =
        TilesMeeting({0, 0, ClientWidth, ClientHeight}, step, ClientWidth, ClientHeight);
    for (int column = tiles.firstColumn; column <= tiles.lastColumn; ++column) {
        for (int row = tiles.firstRow; row <= tiles.lastRow; ++row) {
            context.call<void>("drawImage", Image1, column * step, row * step);
        }
    }
}

void TForm1::LoadTile() {
    tileLoaded_ = true;
    const std::optional<RgbImage> tile = DecodeJpeg(TileJpeg());
    if (!tile) {
        return;
    }
    Image1.set("width", tile->width);
    Image1.set("height", tile->height);
    Image1.call<val>("getContext", val("2d"))
        .call<void>("putImageData", TileImageData(*tile), 0, 0);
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
    switch (control) {
    case Control::Label2:
        return Label2;
    case Control::Label3:
        return Label3;
    case Control::Panel1:
        return Panel1;
    case Control::Button11:
        break;
    }
    return buttons_.at(StartButtonIndex);
}

void TForm1::Show(Control control) {
    ControlElement(control).set("hidden", false);
}

void TForm1::Hide(Control control) {
    val& element = ControlElement(control);
    // The browser would leave the focus nowhere and Tab would go on from the hidden control; it
    // falls back to the page instead, where Tab starts again from the first button.
    if (element.strictlyEquals(document_["activeElement"])) {
        val options = val::object();
        options.set("preventScroll", true);
        stage_.call<void>("focus", options);
    }
    element.set("hidden", true);
}

void TForm1::SetCaption(Control label, const std::string& text) {
    ControlElement(label).set("textContent", text);
}

void TForm1::SetSquareColor(ColorValue color) {
    Panel1["style"].set("backgroundColor", "rgb(" + std::to_string(RedOf(color)) + ", " +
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
