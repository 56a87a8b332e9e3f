// The game's one window in plain Win32: its controls, and their wiring to the rules.
#pragma once

#include "game/game.h"
#include "game/window.h"
#include "win32/tiled_background.h"

#include <windows.h>

#include <array>
#include <chrono>
#include <memory>
#include <random>
#include <type_traits>

namespace pintaro {

// Child window identifiers, for GetDlgItem. None is IDOK or IDCANCEL, which the dialog keys send
// with no button behind them.
enum ControlId : int {
    IdLabel1 = 101,
    IdLabel2,
    IdLabel3,
    IdPanel1,
    // Button1 to Button12 follow: Button n is IdButton1 + n - 1.
    IdButton1 = 201,
};
constexpr int ButtonCount = 12;
// The ticks of Timer1 are the main window's WM_TIMER with this identifier.
constexpr UINT_PTR Timer1Id = 1;
constexpr std::chrono::milliseconds Timer1Interval{1000};
inline constexpr wchar_t Form1ClassName[] = L"TForm1";

class TForm1 : public GameWindow {
  public:
    // Creates the window and all its controls, hidden, centred on the screen.
    explicit TForm1(HINSTANCE instance);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    TForm1(TForm1&&) = delete;
    TForm1& operator=(TForm1&&) = delete;

    // Shows the window as the launcher asked (nCmdShow), the focus on the first button.
    void ShowOnScreen(int showCommand);
    [[nodiscard]] HWND Handle() const { return handle_; }
    [[nodiscard]] bool Timer1Enabled() const { return timer1Enabled_; }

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
    HWND AddLabel(int id, const char* text, HFONT font, const POINT& topLeft);
    HWND AddButton(int id, const char* text, HFONT font, const RECT& bounds);
    void SetLabelText(HWND label, const std::string& text);
    HWND ControlWindow(Control control) const;
    void CommandFrom(HWND control, WORD code);
    LRESULT LabelColors(HWND label, HDC dc) const;
    void KeepFocus(WPARAM activation);

    void FormCreate();
    void FormPaint();
    void Button11Click();
    void Button1Click(HWND sender);
    // A tick of the system timer: the next is armed against the start, then the rules count.
    void Timer1Timer();
    bool ArmTimer1();

    HWND handle_ = nullptr;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Label3 = nullptr;
    HWND Panel1 = nullptr;
    HWND Button11 = nullptr;
    std::array<HWND, ButtonCount> buttons_{};
    Font labelFont_;
    Font secondsFont_;
    Font colorButtonFont_;
    Font startButtonFont_;
    HBRUSH cream_ = nullptr;
    // The control to give the focus back to when the window is active again.
    HWND lastFocus_ = nullptr;

    bool timer1Enabled_ = false;
    std::chrono::steady_clock::time_point timer1Start_;
    long long ticksSinceStart_ = 0;

    Game game_{*this};
    std::mt19937 random_;
    TiledBackground background_;
};

// The one main window, from its creation to the end of the run.
extern TForm1* Form1;

} // namespace pintaro
