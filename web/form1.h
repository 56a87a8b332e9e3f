// The game's page: the start screen the page already shows, bound to the game's session.
#pragma once

#include "game/form1_layout.h"
#include "game/session.h"
#include "web/message_box.h"
#include "web/ticker.h"

#include <emscripten/html5.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace pintaro {

class TForm1 final : public FormEffects {
  public:
    TForm1() = default;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    TForm1(TForm1&&) = delete;
    TForm1& operator=(TForm1&&) = delete;
    ~TForm1() override = default;

    // Binds the page to `session`, whose effects this page carries out and which must outlive it,
    // plays back what the player did before the game's code ran, and returns: from then on the
    // browser's events drive the game.
    void FormCreate(Session& session);

    void Show(std::size_t control) override;
    void Hide(std::size_t control) override;
    void SetText(std::size_t control, const std::string& text) override;
    void SetSquareColor(ColorValue color) override;
    void SetFocus(std::size_t control) override;
    [[nodiscard]] bool ArmTimer(std::chrono::milliseconds delay) override;
    void StopTimer() override;
    void OpenBox(BoxIcon icon, const std::string& text) override;

  private:
    // What a button's click listener needs to pass its click on.
    struct ClickTarget {
        TForm1* form = nullptr;
        std::size_t index = 0;
    };

    void Timer1Timer();

    void ListenToPage();
    void PlayBackEarlyEvents();
    static void OnClick(void* target);
    static EM_BOOL OnKeyDown(int eventType, const EmscriptenKeyboardEvent* event, void* self);
    void ClickOn(std::size_t index);
    // Passes on what a key means to the game or to the open box; false for the keys the browser
    // keeps.
    bool TakeKey(std::string_view name, Modifiers held);
    bool AnswerBox(std::string_view name);
    void DismissBox();
    // Tells the game where the browser put the focus, if it moved it itself.
    void ReportFocus();

    std::array<ClickTarget, Form1Controls.size()> clickTargets_{};

    Ticker Timer1{[this] { Timer1Timer(); }};
    Session* session_ = nullptr;
    // The dialog of each box the session has open, in the same order: the one opened last on top.
    // The effects read these, never the session, which is still at work when it calls them.
    std::vector<std::unique_ptr<MessageBox>> dialogs_;
};

} // namespace pintaro
