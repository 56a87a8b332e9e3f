// The game's one window in plain Win32: its controls, and their wiring to the rules.
#pragma once

#include "game/countdown.h"
#include "game/form1_layout.h"
#include "game/game.h"
#include "game/keyboard.h"
#include "game/window.h"
#include "win32/tiled_background.h"

#include <windows.h>

#include <array>
#include <memory>
#include <random>
#include <string_view>
#include <type_traits>

namespace pintaro {

// The child window identifier of the control at `index` in Form1Controls, for GetDlgItem. None is
// IDOK or IDCANCEL, which the dialog keys send with no button behind them.
constexpr int ControlIdOf(std::size_t index) {
    return 100 + static_cast<int>(index);
}
// The ticks of Timer1 are the main window's WM_TIMER with this identifier.
constexpr UINT_PTR Timer1Id = 1;
inline constexpr wchar_t Form1ClassName[] = L"TForm1";

class TForm1 : public GameWindow {
  public:
    // Creates the window and all its controls, hidden, centred on the screen.
    explicit TForm1(HINSTANCE instance, const MonotonicClock& clock = SystemClock());
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    TForm1(TForm1&&) = delete;
    TForm1& operator=(TForm1&&) = delete;

    // Shows the window as the launcher asked (nCmdShow), the focus on the first button.
    void ShowOnScreen(int showCommand);
    [[nodiscard]] HWND Handle() const { return handle_; }
    [[nodiscard]] bool Timer1Enabled() const { return countdown_.Running(); }
    // The control's window, by its name in Form1Controls; nullptr for one with no window.
    [[nodiscard]] HWND ControlNamed(std::string_view name) const;
    // The name in Form1Controls of a control's window; WindowFocus for the window itself.
    [[nodiscard]] std::string_view NameOfWindow(HWND window) const;
    // Tab, the arrows or Enter, pressed in the window: the focus moves, and a button clicks, as
    // the game's keyboard table says.
    void PressDialogKey(Key key);

    void Show(Control control) override;
    void Hide(Control control) override;
    void SetCaption(Control label, const std::string& text) override;
    void SetSquareColor(ColorValue color) override;
    void SetTimerEnabled(bool enabled) override;
    void ShowMessage(const std::string& text) override;
    int Random(int bound) override;

  protected:
    // Arms Timer1 to tick once, `milliseconds` from now; false when the system has no timer left.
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
    void CommandFrom(HWND control, WORD code);
    LRESULT LabelColors(HWND label, HDC dc) const;
    void KeepFocus(WPARAM activation);

    void FormCreate();
    void FormPaint();
    void Button11Click();
    void Button1Click(HWND sender);
    void Timer1Timer();
    // The system timer's one shot: one Timer1Timer for each tick due by the clock, then the next
    // shot.
    void Timer1Shot();
    // Arms the shot for the next tick; on a refusal, stops the countdown and says so.
    void ArmTimer1();

    HWND handle_ = nullptr;
    // Every length of the layout is scaled from 96 dpi to this.
    UINT dpi_ = LayoutDpi;
    std::array<HWND, Form1Controls.size()> controls_{};
    std::array<Font, Form1Controls.size()> fonts_;
    // The control to give the focus back to when the window is active again.
    HWND lastFocus_ = nullptr;

    Countdown countdown_;
    Game game_{*this};
    std::mt19937 random_;
    TiledBackground background_;
};

// The one main window, from its creation to the end of the run.
extern TForm1* Form1;

} // namespace pintaro
