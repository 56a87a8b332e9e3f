// The game's page: the stage with its controls over the DOM, and their wiring to the rules.
#pragma once

#include "game/game.h"
#include "game/window.h"
#include "web/event_queue.h"
#include "web/ticker.h"

#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace pintaro {

class MessageBox;

class TForm1 : public GameWindow {
  public:
    TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    TForm1(TForm1&&) = delete;
    TForm1& operator=(TForm1&&) = delete;
    ~TForm1() override = default;

    // The page's event loop: waits for each event and dispatches it, for as long as the page lives.
    [[noreturn]] void Run();

    void Show(Control control) override;
    void Hide(Control control) override;
    void SetCaption(Control label, const std::string& text) override;
    void SetSquareColor(ColorValue color) override;
    void SetTimerEnabled(bool enabled) override;
    void ShowMessage(const std::string& text) override;
    int Random(int bound) override;

  private:
    // What a button's click listener needs to queue its click.
    struct ClickTarget {
        TForm1* form = nullptr;
        int index = 0;
    };
    static constexpr int ButtonCount = ColorCount + 1;
    static constexpr int StartButtonIndex = 10;

    void FormCreate();
    void FormPaint();
    void LoadTile();
    void Button11Click();
    void Button1Click(const emscripten::val& sender);
    void Timer1Timer();

    void Dispatch(const Event& event);
    void PressKey(PageKey key);
    void FitStage();
    void MoveFocus(int step);

    emscripten::val AddControl(const char* tag, const char* name, const std::string& style);
    // Texts go to the page as std::string, which embind passes on as UTF-8.
    emscripten::val AddLabel(const char* name, const std::string& text, const std::string& font,
                             const char* color, int left, int top);
    emscripten::val AddButton(int index, const std::string& text, int pixelSize, int left, int top,
                              int width, int height);
    emscripten::val AddColorButton(int index, int colorIndex);
    emscripten::val& ControlElement(Control control);
    void ListenToPage();
    static EM_BOOL OnClick(int eventType, const EmscriptenMouseEvent* event, void* target);
    static EM_BOOL OnKeyDown(int eventType, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnResize(int eventType, const EmscriptenUiEvent* event, void* self);

    emscripten::val document_ = emscripten::val::undefined();
    emscripten::val viewport_ = emscripten::val::undefined();
    emscripten::val stage_ = emscripten::val::undefined();
    emscripten::val Background = emscripten::val::undefined();
    emscripten::val Label1 = emscripten::val::undefined();
    emscripten::val Image1 = emscripten::val::undefined();
    emscripten::val Label2 = emscripten::val::undefined();
    emscripten::val Label3 = emscripten::val::undefined();
    emscripten::val Panel1 = emscripten::val::undefined();
    // Button1 to Button12 in creation order; Button11 is the start button.
    std::vector<emscripten::val> buttons_;
    std::array<ClickTarget, ButtonCount> clickTargets_{};
    // The square and the buttons, in the order the arrow keys walk through them.
    std::vector<emscripten::val> tabOrder_;

    EventQueue queue_;
    Ticker Timer1{queue_};
    Game game_{*this};
    std::mt19937 random_;
    // The background tile is decoded once, at the first paint, into Image1.
    bool tileLoaded_ = false;
    // The open message boxes, the innermost last.
    std::vector<MessageBox*> boxes_;
    int boxesShown_ = 0;
};

} // namespace pintaro
