// The main window: controls laid out for 96 dpi, events passed on to the rules.
#include "win32/form1.h"

#include "resources/tile_jpeg.h"
#include "win32/color_square.h"
#include "win32/message_box.h"
#include "win32/wide_text.h"
#include "win32/window_text.h"

#include <algorithm>
#include <string>

namespace pintaro {

TForm1* Form1 = nullptr;

namespace {

constexpr SIZE ClientSize{688, 493};
constexpr COLORREF Cream = RGB(255, 251, 240);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Red = RGB(255, 0, 0);
// A fixed border: the player can neither resize nor maximise the window.
constexpr DWORD Form1Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// The colour buttons stand in one column, one every 40 pixels.
constexpr RECT FirstColorButton{568, 40, 568 + 85, 40 + 35};
constexpr int ColorButtonStep = 40;
constexpr int StartButtonIndex = 10;
constexpr wchar_t ComicSans[] = L"Comic Sans MS";
constexpr wchar_t Arial[] = L"Arial";
constexpr char Instructions[] =
    "Clique le plus vite sur le bouton correspondant à la couleur du carré au centre !";

HFONT MakeFont(const wchar_t* face, int pixelHeight, bool bold) {
    // A negative height asks for the em height, without the internal leading.
    return CreateFontW(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face);
}

void RegisterOnce(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(WNDCLASSEXW);
    if (GetClassInfoExW(instance, Form1ClassName, &existing) != FALSE) {
        return;
    }
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof(WNDCLASSEXW);
    formClass.lpfnWndProc = procedure;
    formClass.hInstance = instance;
    formClass.hIcon = LoadIconW(instance, L"MAINICON");
    formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    formClass.lpszClassName = Form1ClassName;
    RegisterClassExW(&formClass);
}

// The window's outer rectangle for the client size, centred in the screen's work area.
RECT CentredFrame() {
    RECT frame{0, 0, ClientSize.cx, ClientSize.cy};
    AdjustWindowRectEx(&frame, Form1Style, FALSE, 0);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    return {left, top, left + width, top + height};
}

// Where a child stands in its parent's client area.
RECT BoundsInParent(HWND child, HWND parent) {
    RECT bounds{};
    GetWindowRect(child, &bounds);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

} // namespace

TForm1::TForm1(HINSTANCE instance)
    : labelFont_(MakeFont(ComicSans, 15, true)), secondsFont_(MakeFont(Arial, 20, true)),
      colorButtonFont_(MakeFont(ComicSans, 19, false)),
      startButtonFont_(MakeFont(ComicSans, 21, false)), background_(TileJpeg()) {
    Form1 = this;
    RegisterOnce(instance, WindowProc);
    const RECT frame = CentredFrame();
    CreateWindowExW(0, Form1ClassName, ApplicationTitle, Form1Style, frame.left, frame.top,
                    frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                    this);
    CreateControls();
    FormCreate();
}

TForm1::~TForm1() {
    if (IsWindow(handle_) != FALSE) {
        // Quietly: the program's end comes from closing the window, not from this.
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::CreateControls() {
    // Creation order is tab order, and the order the arrow keys walk.
    Label1 = AddLabel(IdLabel1, Instructions, labelFont_.get(), {32, 8});
    ShowWindow(Label1, SW_SHOWNA);
    Label2 = AddLabel(IdLabel2, "", labelFont_.get(), {40, 64});
    Label3 = AddLabel(IdLabel3, "", secondsFont_.get(), {464, 64});
    Panel1 = CreateColorSquare(handle_, IdPanel1, {232, 144, 232 + 150, 144 + 150});
    for (int i = 0; i < ButtonCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (i == StartButtonIndex) {
            Button11 = AddButton(IdButton1 + i, "Commencer !", startButtonFont_.get(),
                                 {248, 216, 248 + 169, 216 + 57});
            buttons_.at(index) = Button11;
            continue;
        }
        // Button12 ("Verde") closes the column, below Button10.
        const int row = i < StartButtonIndex ? i : i - 1;
        RECT bounds = FirstColorButton;
        OffsetRect(&bounds, 0, row * ColorButtonStep);
        // The caption comes from the colour table itself: answers are judged by comparing the two.
        buttons_.at(index) = AddButton(
            IdButton1 + i, std::string(ColorNames.at(static_cast<std::size_t>(row))).c_str(),
            colorButtonFont_.get(), bounds);
    }
}

HWND TForm1::AddLabel(int id, const char* text, HFONT font, const POINT& topLeft) {
    // Static controls, which screen readers read and WM_GETTEXT answers; hidden until shown. They
    // make a group of their own, apart from the square and the buttons the arrow keys walk.
    const DWORD group = id == IdLabel1 ? WS_GROUP : 0;
    HWND label = CreateWindowExW(
        0, L"STATIC", L"", WS_CHILD | group | SS_LEFTNOWORDWRAP | SS_NOPREFIX, topLeft.x, topLeft.y,
        0, 0, handle_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (*text != '\0') {
        SetLabelText(label, text);
    }
    return label;
}

HWND TForm1::AddButton(int id, const char* text, HFONT font, const RECT& bounds) {
    // BS_NOTIFY: the window hears when a button gains or loses the focus, to move the default
    // frame.
    HWND button =
        CreateWindowExW(0, L"BUTTON", Widen(text).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY, bounds.left,
                        bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, handle_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return button;
}

void TForm1::SetLabelText(HWND label, const std::string& text) {
    const RECT before = BoundsInParent(label, handle_);
    const std::wstring wide = Widen(text);
    SetWindowTextW(label, wide.c_str());
    // Labels size themselves to their text, anchored at their top-left corner.
    const SIZE extent = TextExtent(label, wide);
    SetWindowPos(label, nullptr, 0, 0, extent.cx, extent.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The label paints no background, so the old text would stay under the new: the tiles under
    // both its old and its new extent are painted again, and the label over them.
    const RECT after = BoundsInParent(label, handle_);
    RECT both{};
    UnionRect(&both, &before, &after);
    RedrawWindow(handle_, &both, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TForm1::ShowOnScreen(int showCommand) {
    // The focus starts on the first button, as soon as the window is active.
    lastFocus_ = buttons_.front();
    ShowWindow(handle_, showCommand);
    UpdateWindow(handle_);
}

void TForm1::FormCreate() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const auto millisecondsOfDay =
        ((now.wHour * 60U + now.wMinute) * 60U + now.wSecond) * 1000U + now.wMilliseconds;
    random_.seed(millisecondsOfDay);
}

void TForm1::FormPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle_, &paint);
    RECT client{};
    GetClientRect(handle_, &client);
    // The labels come on top of this.
    const PixelRect dirty{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right,
                          paint.rcPaint.bottom};
    background_.Paint(dc, dirty, {client.right, client.bottom}, Cream, DepthFor(dc));
    EndPaint(handle_, &paint);
}

void TForm1::Button11Click() {
    game_.Button11Click();
}

void TForm1::Button1Click(HWND sender) {
    game_.Button1Click(TextOf(sender));
}

void TForm1::Timer1Timer() {
    if (!timer1Enabled_) {
        return; // a tick queued before the timer was switched off
    }
    ++ticksSinceStart_;
    // Armed before the rules run: the final message waits inside this tick.
    if (!ArmTimer1()) {
        timer1Enabled_ = false;
        ShowError(handle_, "Pas assez de timers disponibles.");
        return;
    }
    game_.Timer1Timer();
}

bool TForm1::ArmTimer1() {
    // Each tick is due a whole number of intervals after the start, however late the one before
    // it came, so that lateness never adds up over a game.
    const auto due = timer1Start_ + Timer1Interval * (ticksSinceStart_ + 1);
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
    return StartTimer1(static_cast<UINT>(std::max<long long>(wait.count(), USER_TIMER_MINIMUM)));
}

bool TForm1::StartTimer1(UINT milliseconds) {
    // Setting the same timer again replaces its delay.
    return SetTimer(handle_, Timer1Id, milliseconds, nullptr) != 0;
}

HWND TForm1::ControlWindow(Control control) const {
    switch (control) {
    case Control::Label2:
        return Label2;
    case Control::Label3:
        return Label3;
    case Control::Panel1:
        return Panel1;
    case Control::Button11:
        return Button11;
    }
    return nullptr;
}

void TForm1::Show(Control control) {
    ShowWindow(ControlWindow(control), SW_SHOWNA);
}

void TForm1::Hide(Control control) {
    HWND window = ControlWindow(control);
    // The focus falls back to the window, where the keys do nothing until Tab or a click puts it on
    // a button again.
    if (GetFocus() == window) {
        SetFocus(handle_);
    }
    ShowWindow(window, SW_HIDE);
}

void TForm1::SetCaption(Control label, const std::string& text) {
    if (label == Control::Label2 || label == Control::Label3) {
        SetLabelText(ControlWindow(label), text);
    }
}

void TForm1::SetSquareColor(ColorValue color) {
    SetColorOfSquare(Panel1, RGB(RedOf(color), GreenOf(color), BlueOf(color)));
}

void TForm1::SetTimerEnabled(bool enabled) {
    if (!enabled) {
        timer1Enabled_ = false;
        KillTimer(handle_, Timer1Id);
        return;
    }
    timer1Start_ = std::chrono::steady_clock::now();
    ticksSinceStart_ = 0;
    timer1Enabled_ = ArmTimer1();
    if (!timer1Enabled_) {
        ShowError(handle_, "Pas assez de timers disponibles.");
    }
}

void TForm1::ShowMessage(const std::string& text) {
    pintaro::ShowMessage(handle_, text);
}

int TForm1::Random(int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(random_);
}

void TForm1::CommandFrom(HWND control, WORD code) {
    if (control == nullptr ||
        std::find(buttons_.begin(), buttons_.end(), control) == buttons_.end()) {
        return; // Enter and Escape with no button behind them
    }
    switch (code) {
    case BN_CLICKED:
        if (control == Button11) {
            Button11Click();
        } else {
            Button1Click(control);
        }
        break;
    case BN_SETFOCUS:
    case BN_KILLFOCUS: {
        // The focused button carries the default frame, and Enter clicks it.
        const auto style = static_cast<WPARAM>(GetWindowLongW(control, GWL_STYLE)) & 0xFFFFU &
                           ~static_cast<WPARAM>(BS_TYPEMASK);
        const WPARAM type = code == BN_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        SendMessageW(control, BM_SETSTYLE, style | type, TRUE);
        break;
    }
    default:
        break;
    }
}

LRESULT TForm1::LabelColors(HWND label, HDC dc) const {
    // Transparent: the tiles show around the letters.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, label == Label3 ? Red : Black);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

void TForm1::KeepFocus(WPARAM activation) {
    if (LOWORD(activation) == WA_INACTIVE) {
        lastFocus_ = GetFocus();
        return;
    }
    const bool mine = lastFocus_ == handle_ || IsChild(handle_, lastFocus_) != FALSE;
    SetFocus(mine && IsWindowVisible(lastFocus_) != FALSE ? lastFocus_ : handle_);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->Dispatch(message, wParam, lParam);
}

LRESULT TForm1::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        CommandFrom(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == Timer1Id) {
            Timer1Timer();
        }
        return 0;
    case WM_PAINT:
        FormPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // FormPaint covers every pixel, with the tiles or with the cream
    case WM_CTLCOLORSTATIC:
        return LabelColors(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_ACTIVATE:
        if (HIWORD(wParam) == 0) { // not minimised
            KeepFocus(wParam);
            return 0;
        }
        break;
    case DM_GETDEFID: {
        // The focused button is the default one, which Enter clicks; with the focus on the window
        // itself there is none.
        HWND focus = GetFocus();
        const bool button = std::find(buttons_.begin(), buttons_.end(), focus) != buttons_.end();
        return button ? MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID) : 0;
    }
    case WM_NEXTDLGCTL: {
        // The dialog keys ask the window to move the focus: to the control the arrows chose, or
        // to the next or previous tab stop. With the focus on the window itself, after a start
        // from the keyboard, the arrows do nothing; Tab alone finds the first button again.
        HWND focus = GetFocus();
        if (IsChild(handle_, focus) == FALSE) {
            return 0;
        }
        HWND next = LOWORD(lParam) != 0
                        ? reinterpret_cast<HWND>(wParam)
                        : GetNextDlgTabItem(handle_, focus, wParam != 0 ? TRUE : FALSE);
        if (next != nullptr && IsChild(handle_, next) != FALSE) {
            SetFocus(next);
        }
        return 0;
    }
    case WM_QUERYNEWPALETTE: {
        HDC dc = GetDC(handle_);
        const bool changed = background_.RealizePalette(dc);
        ReleaseDC(handle_, dc);
        if (changed) {
            InvalidateRect(handle_, nullptr, FALSE);
        }
        return changed ? TRUE : FALSE;
    }
    case WM_PALETTECHANGED:
        if (reinterpret_cast<HWND>(wParam) != handle_) {
            InvalidateRect(handle_, nullptr, FALSE);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

} // namespace pintaro
