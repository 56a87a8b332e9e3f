// The game's one window in plain Win32: its controls, the session's effects carried out on them,
// and the platform's events passed to the session.
#pragma once

#include "game/form1_layout.h"
#include "game/keyboard.h"
#include "game/modal_boxes.h"
#include "game/session.h"
#include "win32/tiled_background.h"

#include <windows.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace pintaro {

// The child window identifier of the control at `index` in Form1Controls, for GetDlgItem. None is
// IDOK or IDCANCEL, which the dialog keys send with no button behind them.
constexpr int ControlIdOf(std::size_t index) {
    return 100 + static_cast<int>(index);
}
// The session's timer is the main window's WM_TIMER with this identifier.
constexpr UINT_PTR Timer1Id = 1;
inline constexpr wchar_t Form1ClassName[] = L"TForm1";

class TForm1 : public FormEffects {
  public:
    // The window of `instance`, not made yet: FormCreate makes it with its controls and its game.
    explicit TForm1(HINSTANCE instance);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    TForm1(TForm1&&) = delete;
    TForm1& operator=(TForm1&&) = delete;

    // Creates the window and all its controls, hidden, centred on the screen, as `session` starts
    // it, and from then on passes it the platform's events. The session, made with this window as
    // its effects, must outlive the window.
    void FormCreate(Session& session);
    // Shows the window as the launcher asked (nCmdShow), the focus where the game puts it.
    void ShowOnScreen(int showCommand);
    [[nodiscard]] HWND Handle() const { return handle_; }
    // One of the window's keys pressed with `held`, which the window takes: the game's to act on.
    void PressDialogKey(KeyCap cap, Modifiers held);

    void Show(std::size_t control) override;
    void Hide(std::size_t control) override;
    void SetText(std::size_t control, const std::string& text) override;
    void SetSquareColor(ColorValue color) override;
    void SetFocus(std::size_t control) override;
    [[nodiscard]] bool ArmTimer(std::chrono::milliseconds delay) override;
    void StopTimer() override;
    void OpenBox(BoxIcon icon, const std::string& text) override;

  protected:
    // Arms Timer1 to fire once, `milliseconds` from now; false when the system has no timer left.
    virtual bool StartTimer1(UINT milliseconds);

  private:
    struct FontDeleter {
        void operator()(HFONT font) const { DeleteObject(font); }
    };
    using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void CreateControl(std::size_t index);
    // The window's outer size for the client size at its density, centred in the work area.
    void FitAndCentre();
    // The control's bounds, font and bevel at the window's density.
    void PlaceControl(std::size_t index);
    // The system's suggested rectangle for the new density, and every control laid out again.
    void DpiChanged(UINT dpi, const RECT& suggested);
    [[nodiscard]] int Scaled(int length) const;
    void SetLabelText(HWND label, const std::string& text);
    // The control's index in Form1Controls; Form1Itself for the window and any other.
    [[nodiscard]] std::size_t IndexOfWindow(HWND window) const;
    [[nodiscard]] HWND WindowOf(std::size_t control) const;
    void CommandFrom(HWND control, WORD code);
    LRESULT LabelColors(HWND label, HDC dc) const;
    void RestoreFocus(WPARAM activation);
    // The platform put the focus on `window` by itself, as a click on a button does.
    void FocusArrived(HWND window);
    // Passes an event to the session; the effects it runs carry out what it decides.
    void Tell(const std::function<void(Session&)>& event);
    // Shows the session's boxes not shown yet, each in the modal loop of the one below it.
    void ShowRequestedBoxes();

    void FormPaint();
    void Timer1Timer();

    // The program's module, whose icon the window takes.
    HINSTANCE instance_;
    HWND handle_ = nullptr;
    // Every length of the layout is scaled from 96 dpi to this.
    UINT dpi_ = LayoutDpi;
    std::array<HWND, Form1Controls.size()> controls_{};
    std::array<Font, Form1Controls.size()> fonts_;
    // Set while the session runs an event: the focus its effects move is no news to it.
    bool telling_ = false;
    // Which of the session's boxes are on screen, or closed with their dismissal not yet reported.
    ModalBoxes boxes_;

    TiledBackground background_;
    // The game, which whoever made the window owns; set by FormCreate, before any message comes.
    Session* session_ = nullptr;
};

// The one main window, from its creation to the end of the run.
extern TForm1* Form1;

} // namespace pintaro
