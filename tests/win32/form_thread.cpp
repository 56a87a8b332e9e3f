// The window's own thread, with a small window of the test's that tells when that thread is idle.
#include "tests/win32/form_thread.h"

#include "game/colors.h"
#include "game/keyboard.h"
#include "win32/color_square.h"
#include "win32/message_loop.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace pintaro::testing {
namespace {

// Runs the form on a thread of its own and drives it from the test's thread by posting messages
// and then waiting until that thread is idle. FormThread's constructor starts Run, which creates
// the settler window and the form, and signals ready_ once the handles the test's thread needs are
// set. Shot, Ticks, Click and FocusOn then act on the form and end in Settle, which posts
// SettleMessage and waits for SettlerProc to set settled_. The free functions at the end do not
// settle, so their callers must wait for the effect themselves.
constexpr UINT SettleMessage = WM_APP + 1;
// Carries a std::function to run, sent from the test's thread.
constexpr UINT RunMessage = WM_APP + 2;
// Timer identifiers belong to a window, so this one cannot clash with a timer of the form.
constexpr UINT_PTR SettleTimer = 1;
constexpr wchar_t SettlerClass[] = L"PintaroTestSettler";

BOOL CALLBACK PaintNow(HWND window, LPARAM /*unused*/) {
    // Without RDW_INVALIDATE this paints just what is already marked as needing it, so a settled
    // window gets no extra repaint.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

// What the thread still has to handle, timers aside: they come when they are due.
DWORD Pending() {
    // The high word tells what is in the queue now; the low word would tell only what came since
    // the last call.
    return HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE));
}

// Answers once the thread's queue holds nothing more: posted messages before this one have been
// handled, repaints are done here and now, and typed keys are waited for with a timer, whose
// message comes only when no other is waiting.
LRESULT CALLBACK SettlerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer stays good because the message is sent, not posted: the sender is blocked until
    // this returns.
    if (message == RunMessage) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    auto* settled = reinterpret_cast<HANDLE>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const bool settleTimer = message == WM_TIMER && wParam == SettleTimer;
    if (message != SettleMessage && !settleTimer) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // A timer set with SetTimer repeats until it is killed, and a late one would set the event for
    // a wait that has not begun.
    KillTimer(window, SettleTimer);
    if ((Pending() & QS_PAINT) != 0) {
        EnumThreadWindows(GetCurrentThreadId(), PaintNow, 0);
    }
    // Asked again after painting, since a paint handler may itself have posted messages.
    const DWORD pending = Pending();
    if (pending == 0 || settleTimer) {
        SetEvent(settled);
    } else if ((pending & (QS_INPUT | QS_PAINT)) != 0) {
        // Posted messages are fetched before input and paint, so posting again here would keep
        // overtaking the very keys being waited for.
        SetTimer(window, SettleTimer, USER_TIMER_MINIMUM, nullptr);
    } else {
        // Only sent or posted messages are left: going to the back of the queue lets them be
        // handled first.
        PostMessageW(window, SettleMessage, 0, 0);
    }
    return 0;
}

// Must run on the window's thread, because a window's messages go to the thread that created it.
// HWND_MESSAGE keeps the settler off the screen and out of EnumWindows, so it never gets in the
// way of FindBox.
HWND CreateSettler(HANDLE settled) {
    WNDCLASSEXW settlerClass{};
    settlerClass.cbSize = sizeof(settlerClass);
    settlerClass.lpfnWndProc = SettlerProc;
    settlerClass.hInstance = GetModuleHandleW(nullptr);
    settlerClass.lpszClassName = SettlerClass;
    RegisterClassExW(&settlerClass);
    HWND settler = CreateWindowExW(0, SettlerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(settler, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(settled));
    return settler;
}

// Message boxes have the dialog class #32770. A longer class name is cut to 15 characters, which
// still cannot equal those six. Returning TRUE carries the search on past a first match, in case
// an enabled box follows.
BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring_view(className) == L"#32770" && IsWindowVisible(window) != FALSE &&
        TextOf(window) == ApplicationTitle) {
        // The one enabled is the topmost: each box disables the one it answers.
        auto* box = reinterpret_cast<HWND*>(found);
        if (*box == nullptr || IsWindowEnabled(window) != FALSE) {
            *box = window;
        }
    }
    return TRUE;
}

} // namespace

void TestForm::OpenBox(BoxIcon icon, const std::string& text) {
    {
        // The lock ends before the box opens: held during the call below, it would block
        // MessagesAsked for as long as the box is up.
        const std::lock_guard lock(mutex_);
        asked_.push_back(text);
    }
    TForm1::OpenBox(icon, text);
}

std::vector<std::string> TestForm::MessagesAsked() {
    const std::lock_guard lock(mutex_);
    return asked_;
}

bool TestForm::StartTimer1(UINT milliseconds) {
    // Noted before the refusal, so the test can read the delay even of a timer that was refused.
    // When neither flag is set, the form is told the timer runs although none does, and the test
    // posts the shots.
    armedMilliseconds = milliseconds;
    if (refuseTimer) {
        return false;
    }
    return systemTicks ? TForm1::StartTimer1(milliseconds) : true;
}

FormThread::FormThread(int showCommand, const std::function<void(TestForm&)>& beforeShow,
                       FormMaker make)
    : ready_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      settled_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    // Started in the body, not in the initialiser list: thread_ is declared before the two events,
    // so there it would be set up before they exist. The lambda copies beforeShow, and so does not
    // depend on the caller's argument.
    thread_ = std::thread([this, showCommand, beforeShow, make = std::move(make)] {
        Run(showCommand, beforeShow, make);
    });
    // Once this returns, form_, window_ and settler_ are set and can be read from the test's
    // thread.
    WaitForSingleObject(ready_, INFINITE);
    Settle();
}

void FormThread::Run(int showCommand, const std::function<void(TestForm&)>& beforeShow,
                     const FormMaker& make) {
    settler_ = CreateSettler(settled_);
    // As the program does before its window: the buttons and boxes come from the common controls.
    InitCommonControls();
    // The form lives in this function, so it is created and destroyed on the thread that handles
    // its messages.
    const std::unique_ptr<TestForm> form =
        make ? make(GetModuleHandleW(nullptr), clock_)
             : std::make_unique<TestForm>(GetModuleHandleW(nullptr), clock_);
    form_ = form.get();
    window_ = form->Handle();
    if (beforeShow) {
        beforeShow(*form);
    }
    form->ShowOnScreen(showCommand);
    SetEvent(ready_);
    RunMessageLoop(*form);
    // A window can be destroyed only by the thread that created it, so this cannot be left to the
    // destructor.
    DestroyWindow(settler_);
}

FormThread::~FormThread() {
    // Closing one box may bring up another, hence the loop; the limit of 20 keeps an endless chain
    // from hanging the test.
    for (int i = 0; i < 20; ++i) {
        HWND box = OpenBox();
        if (box == nullptr) {
            break;
        }
        PressOk(box);
        Settle();
    }
    PostMessageW(window_, WM_CLOSE, 0, 0);
    // The events are closed after the join, as the thread may still signal them until it ends.
    thread_.join();
    CloseHandle(ready_);
    CloseHandle(settled_);
}

void FormThread::Settle() {
    PostMessageW(settler_, SettleMessage, 0, 0);
    // Also called on the way out, where it must not throw: a check that follows says what it saw.
    if (WaitForSingleObject(settled_, static_cast<DWORD>(EventCeiling.count())) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "the window's thread has not settled after %lld ms\n",
                     static_cast<long long>(EventCeiling.count()));
    }
}

bool FormThread::SettleUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition runs on the test's thread and is checked once more after the last Settle. The
    // sleep gives timers that are not yet due, which Settle does not wait for, time to come.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        Settle();
        Sleep(1);
    }
    return true;
}

void FormThread::OnWindowThread(const std::function<void()>& work) {
    SendMessageW(settler_, RunMessage, 0, reinterpret_cast<LPARAM>(&work));
}

HWND FormThread::Control(std::string_view name) const {
    return GetDlgItem(window_, ControlIdOf(IndexOfControl(name)));
}

std::string_view FormThread::NameOfWindow(HWND window) const {
    if (window == window_) {
        return WindowFocus;
    }
    for (const ControlLayout& control : Form1Controls) {
        // Control gives nullptr for a control that does not exist, which a null window would
        // otherwise match.
        if (window != nullptr && Control(control.name) == window) {
            return control.name;
        }
    }
    return "";
}

HWND FormThread::Button(int number) const {
    return Control("Button" + std::to_string(number));
}

void FormThread::Shot() {
    PostMessageW(window_, WM_TIMER, Timer1Id, 0);
    Settle();
}

void FormThread::Tick() {
    Ticks(1);
}

void FormThread::Ticks(int count) {
    // The clock may be fully advanced before the first shot is handled: Ticks(3) takes it from
    // 123456 to 126456 ms and queues three shots.
    for (int i = 0; i < count; ++i) {
        clock_.Advance(1s);
        PostMessageW(window_, WM_TIMER, Timer1Id, 0);
    }
    Settle();
}

void FormThread::Click(HWND button) {
    // Posted: a click that opens a box returns only once the box is closed.
    PostMessageW(button, BM_CLICK, 0, 0);
    Settle();
}

void FormThread::FocusOn(HWND control) {
    // Sharing the window thread's input state lets this thread set its focus.
    const DWORD windowThread = GetWindowThreadProcessId(window_, nullptr);
    AttachThreadInput(GetCurrentThreadId(), windowThread, TRUE);
    SetFocus(control);
    AttachThreadInput(GetCurrentThreadId(), windowThread, FALSE);
    Settle();
}

ColorValue FormThread::SquareColor() const {
    const COLORREF shown = ColorOfSquare(Control("Panel1"));
    return MakeColor(GetRValue(shown), GetGValue(shown), GetBValue(shown));
}

HWND FormThread::RightButton() const {
    const auto shown = std::find(ColorValues.begin(), ColorValues.end(), SquareColor());
    // A colour missing from the table gives the table's size as index, one past its last entry.
    const auto index = static_cast<int>(shown - ColorValues.begin());
    for (const ControlLayout& control : Form1Controls) {
        if (control.colorIndex == index) {
            return Control(control.name);
        }
    }
    return nullptr;
}

HWND FormThread::WrongButton() const {
    return RightButton() == Button(1) ? Button(2) : Button(1);
}

HWND FormThread::Focus() const {
    // GetFocus would answer for the calling thread alone. The zeroed structure leaves nullptr if
    // the call fails.
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info);
    return info.hwndFocus;
}

HWND OpenBox() {
    HWND box = nullptr;
    // Goes through the top-level windows of the whole desktop, so a box of another process is
    // found too.
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

HWND WaitForBox(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    HWND box = OpenBox();
    while (box == nullptr && std::chrono::steady_clock::now() < deadline) {
        Sleep(5);
        box = OpenBox();
    }
    return box;
}

std::string BoxText(HWND box) {
    // The message box's text is the static control with the identifier 65535.
    return TextOf(GetDlgItem(box, 0xFFFF));
}

void PressOk(HWND box) {
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
}

// The low 16 bits of lParam hold the repeat count and the next 8 the scan code; the two top bits
// say the key was down and is being released. For scan code 0x39 the press carries 0x00390001 and
// the release 0xC0390001.
void PressKey(HWND window, WORD key) {
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    PostMessageW(window, WM_KEYDOWN, key, 1 | static_cast<LPARAM>(scan) << 16U);
    if (key == VK_SPACE || key == VK_RETURN) {
        PostMessageW(window, WM_CHAR, key == VK_SPACE ? L' ' : L'\r',
                     1 | static_cast<LPARAM>(scan) << 16U);
    }
    PostMessageW(window, WM_KEYUP, key, 1 | static_cast<LPARAM>(scan) << 16U | 0xC0000000U);
}

void MouseClick(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    SetCursorPos((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    // The events carry no position and act where the cursor was just put. Sent in one call, press
    // and release cannot be split by other input.
    std::array<INPUT, 2> inputs{};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void TypeKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        inputs.push_back(down);
    }
    // Released in reverse, so a modifier given first is held throughout: Shift, Tab becomes Shift
    // down, Tab down, Tab up, Shift up.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *key;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(up);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

RECT ScreenWorkArea() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

} // namespace pintaro::testing
