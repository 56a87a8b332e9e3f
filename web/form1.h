// The game's page: the start screen the page already shows, bound to the rules.
#pragma once

#include "game/form1_layout.h"
#include "game/game.h"
#include "game/keyboard.h"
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

    void FormCreate();
    void FormPaint();
    void LoadTile();
    void Button11Click();
    void Button1Click(const emscripten::val& sender);
    void Timer1Timer();

    void Dispatch(const Event& event);
    void Click(std::size_t index);
    void Press(Key key);
    void FocusOn(std::string_view name);
    [[nodiscard]] std::string FocusedName() const;
    [[nodiscard]] Phase CurrentPhase() const;
    // Queues what a key means to the game; false for the keys the browser keeps.
    bool TakeKey(std::string_view key, bool shift, bool ctrl, bool alt);

    emscripten::val& ControlElement(Control control);
    void ListenToPage();
    void PlayBackEarlyEvents();
    static EM_BOOL OnClick(int eventType, const EmscriptenMouseEvent* event, void* target);
    static EM_BOOL OnKeyDown(int eventType, const EmscriptenKeyboardEvent* event, void* self);

    emscripten::val document_ = emscripten::val::undefined();
    emscripten::val stage_ = emscripten::val::undefined();
    // The form's own surface, beneath every control.
    emscripten::val background_ = emscripten::val::undefined();
    // The elements of the window's controls, in its description's order.
    std::vector<emscripten::val> controls_;
    std::array<ClickTarget, Form1Controls.size()> clickTargets_{};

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
