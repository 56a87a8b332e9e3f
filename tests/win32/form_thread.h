// The real window on a thread of its own, driven from the test's thread with window messages, the
// way the player and the system drive it.
#pragma once

#include "game/session.h"
#include "win32/control_text.h"
#include "win32/form1.h"
#include "win32/window_class.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

namespace pintaro::testing {

using namespace std::chrono_literals;

// How long a test waits for an event (a box, a settled window) before it calls it missing: far
// beyond what any machine needs, so that a loaded one only makes the tests slower.
constexpr std::chrono::milliseconds EventCeiling = 60s;

// A clock the test moves by hand; the window's thread reads it while the test's moves it.
class ManualClock final : public MonotonicClock {
  public:
    [[nodiscard]] std::chrono::milliseconds Now() const override {
        return std::chrono::milliseconds(now_.load());
    }
    void Advance(std::chrono::milliseconds by) { now_ += by.count(); }

  private:
    // Any start will do; not zero, so that nothing can pass for correct by counting from it.
    std::atomic<std::chrono::milliseconds::rep> now_{123456};
};

// The seed of the colours in the tests: never the time of day.
constexpr std::uint32_t TestSeed = 20261216;

// The main window with the seams a test needs: Timer1 fires only when the test posts its message,
// or never when it is refused; and the boxes the session opens are noted for the test's thread.
class TestForm : public TForm1 {
  public:
    TestForm(HINSTANCE instance, const MonotonicClock& clock, std::uint32_t seed = TestSeed)
        : TForm1(instance), session_(*this, clock, seed) {
        FormCreate(session_);
    }

    // The game the window shows; read it on the window's thread.
    [[nodiscard]] const Session& Game() const { return session_; }

    void OpenBox(BoxIcon icon, const std::string& text) override;

    std::atomic<bool> refuseTimer{false};
    // The system's timer fires instead of the test.
    std::atomic<bool> systemTicks{false};
    // The delay Timer1 was last armed with.
    std::atomic<UINT> armedMilliseconds{0};

    // The text of every box the session opened, in order.
    std::vector<std::string> MessagesAsked();

  protected:
    bool StartTimer1(UINT milliseconds) override;

  private:
    Session session_;
    std::mutex mutex_;
    std::vector<std::string> asked_;
};

class FormThread {
  public:
    // Makes the window on the window's thread, for a test that needs more seams than TestForm's.
    using FormMaker = std::function<std::unique_ptr<TestForm>(HINSTANCE, const MonotonicClock&)>;

    // Opens the window as a launcher's show request asks, and waits until it is shown and painted.
    explicit FormThread(int showCommand = SW_SHOWNORMAL,
                        const std::function<void(TestForm&)>& beforeShow = {}, FormMaker make = {});
    // Closes every box still open, then the window, and waits for its thread to end.
    ~FormThread();
    FormThread(const FormThread&) = delete;
    FormThread& operator=(const FormThread&) = delete;
    FormThread(FormThread&&) = delete;
    FormThread& operator=(FormThread&&) = delete;

    [[nodiscard]] TestForm& Form() { return *form_; }
    [[nodiscard]] HWND Window() const { return window_; }
    // Runs `work` on the window's thread, between two of its messages, and returns when it is done.
    void OnWindowThread(const std::function<void()>& work);
    // What the session says, read on the window's thread: `query` takes the session, as
    // &Session::SquareColor or a lambda does.
    template <typename Query> auto Read(Query query) {
        std::optional<std::decay_t<std::invoke_result_t<Query, const Session&>>> result;
        OnWindowThread([&] { result = std::invoke(query, form_->Game()); });
        return *result;
    }
    // A control by its name in Form1Controls.
    [[nodiscard]] HWND Control(std::string_view name) const;
    // The name in Form1Controls of a control's window; WindowFocus for the window itself.
    [[nodiscard]] std::string_view NameOfWindow(HWND window) const;
    // Button1 to Button12.
    [[nodiscard]] HWND Button(int number) const;
    // The colour the square shows, whether or not it is on screen.
    [[nodiscard]] ColorValue SquareColor() const;
    // The colour button that names the square's colour, and one that does not.
    [[nodiscard]] HWND RightButton() const;
    [[nodiscard]] HWND WrongButton() const;
    // The window of the form's thread that has the keyboard focus.
    [[nodiscard]] HWND Focus() const;

    // Waits until the window's thread has handled every message sent, posted, typed or due to
    // paint so far.
    void Settle();
    // Settles until the condition holds, for up to `timeout`.
    bool SettleUntil(const std::function<bool()>& condition,
                     std::chrono::milliseconds timeout = EventCeiling);
    // The countdown's clock, which only the test moves.
    [[nodiscard]] ManualClock& Clock() { return clock_; }
    // Timer1's shot, as the system delivers it: every tick due by the clock then comes.
    void Shot();
    // The clock moved on by a second, and the shot for it.
    void Tick();
    void Ticks(int count);
    void Click(HWND button);
    // Puts the focus on a control, as a click on it would.
    void FocusOn(HWND control);

  private:
    void Run(int showCommand, const std::function<void(TestForm&)>& beforeShow,
             const FormMaker& make);

    ManualClock clock_;
    std::thread thread_;
    TestForm* form_ = nullptr;
    HWND window_ = nullptr;
    HWND settler_ = nullptr;
    HANDLE ready_ = nullptr;
    HANDLE settled_ = nullptr;
};

// Reading and pressing from any thread (a window's text: TextOf, from win32/control_text.h; where
// a control stands: BoundsInParent, from win32/window_class.h).
// The topmost box captioned "Pintaro", or nullptr.
HWND OpenBox();
HWND WaitForBox(std::chrono::milliseconds timeout = EventCeiling);
std::string BoxText(HWND box);
// OK, the one button of a box: every way of dismissing it presses it.
void PressOk(HWND box);
// A key pressed and released, posted to `window` as the keyboard would deliver it there.
void PressKey(HWND window, WORD key);
// A left click at the middle of `window`, through the system's input queue.
void MouseClick(HWND window);
// Through the system's input queue, to whatever window has the focus; for keys with modifiers.
void TypeKeys(const std::vector<WORD>& keys);
RECT ScreenWorkArea();

} // namespace pintaro::testing
