// The main window: the controls made from the game's table of them, its events passed to the
// session.
#include "win32/form1.h"

#include "resources/tile_jpeg.h"
#include "win32/color_square.h"
#include "win32/control_text.h"
#include "win32/dpi.h"
#include "win32/message_box.h"
#include "win32/utf16_conversion.h"
#include "win32/window_class.h"

#include <algorithm>
#include <string>

namespace pintaro {

TForm1* Form1 = nullptr;

namespace {

// A fixed border: the player can neither resize nor maximise the window.
constexpr DWORD Form1Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Posted to the window when the session opens a box.
constexpr UINT BoxRequested = WM_APP + 1;

COLORREF ColorRef(ColorValue color) {
    return RGB(RedOf(color), GreenOf(color), BlueOf(color));
}

HFONT MakeFont(const TextFont& font, UINT dpi) {
    // A negative height asks for the em height, without the internal leading.
    return CreateFontW(-Scaled(font.pixelSize, dpi), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                       FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       Widen(font.face).c_str());
}

// The focused button carries the default frame, and Enter clicks it.
void ShowDefaultFrame(HWND button, bool framed) {
    const auto style = static_cast<WPARAM>(GetWindowLongW(button, GWL_STYLE)) & 0xFFFFU &
                       ~static_cast<WPARAM>(BS_TYPEMASK);
    SendMessageW(button, BM_SETSTYLE, style | (framed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), TRUE);
}

} // namespace

TForm1::TForm1(HINSTANCE instance) : instance_(instance), background_(TileJpeg()) {
    Form1 = this;
}

void TForm1::FormCreate(Session& session) {
    // The game exists before the window that shows it, so that no message finds it missing.
    session_ = &session;
    RegisterClassOnce(instance_, Form1ClassName, WindowProc, LoadIconW(instance_, L"MAINICON"));
    CreateWindowExW(0, Form1ClassName, Widen(ApplicationTitle).c_str(), Form1Style, 0, 0,
                    ClientWidth, ClientHeight, nullptr, nullptr, instance_, this);
    // Made, the window knows the monitor it is on.
    dpi_ = DpiOf(handle_);
    FitAndCentre();
    CreateControls();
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
    // In the table's order, which is the order they stack in and the order of the tab stops.
    for (std::size_t index = 0; index < Form1Controls.size(); ++index) {
        CreateControl(index);
    }
}

void TForm1::CreateControl(std::size_t index) {
    const ControlLayout& layout = Form1Controls.at(index);
    auto* id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdOf(index)));
    const std::wstring caption = Widen(layout.caption);
    switch (layout.kind) {
    case ControlKind::Picture:
        // The background keeps its own decoded copy of the tile: no window stands for it.
        return;
    case ControlKind::Panel:
        controls_.at(index) = CreateColorSquare(handle_, ControlIdOf(index), {});
        break;
    case ControlKind::Label:
        // Static controls, which screen readers read and WM_GETTEXT answers.
        controls_.at(index) = CreateWindowExW(0, L"STATIC", caption.c_str(),
                                              WS_CHILD | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0, 0,
                                              0, handle_, id, nullptr, nullptr);
        break;
    case ControlKind::Button: {
        // BS_NOTIFY: the window hears when a button gains or loses the focus, to move the
        // default frame.
        const DWORD tabStop = layout.tabStop ? WS_TABSTOP : 0;
        controls_.at(index) = CreateWindowExW(0, L"BUTTON", caption.c_str(),
                                              WS_CHILD | tabStop | BS_PUSHBUTTON | BS_NOTIFY, 0, 0,
                                              0, 0, handle_, id, nullptr, nullptr);
        break;
    }
    }
    PlaceControl(index);
    if (layout.ShownAtStart()) {
        ShowWindow(controls_.at(index), SW_SHOWNA);
    }
}

void TForm1::PlaceControl(std::size_t index) {
    const ControlLayout& layout = Form1Controls.at(index);
    HWND control = controls_.at(index);
    if (layout.font) {
        Font font(MakeFont(*layout.font, dpi_));
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        fonts_.at(index) = std::move(font);
    }
    // Labels size themselves to their text: only their top-left corner is placed.
    const bool label = layout.kind == ControlKind::Label;
    const Rect& at = layout.bounds;
    SetWindowPos(control, nullptr, Scaled(at.left), Scaled(at.top), Scaled(at.width),
                 Scaled(at.height), SWP_NOZORDER | SWP_NOACTIVATE | (label ? SWP_NOSIZE : 0U));
    if (label) {
        SetLabelText(control, TextOf(control));
    }
    if (layout.kind == ControlKind::Panel) {
        SetBevelOfSquare(control, Scaled(BevelWidth));
    }
}

void TForm1::FitAndCentre() {
    RECT frame{};
    RECT client{};
    GetWindowRect(handle_, &frame);
    GetClientRect(handle_, &client);
    const int width = Scaled(ClientWidth) + frame.right - frame.left - client.right;
    const int height = Scaled(ClientHeight) + frame.bottom - frame.top - client.bottom;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(handle_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::DpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        if (controls_.at(index) != nullptr) {
            PlaceControl(index);
        }
    }
    InvalidateRect(handle_, nullptr, FALSE);
}

int TForm1::Scaled(int length) const {
    return pintaro::Scaled(length, dpi_);
}

std::size_t TForm1::IndexOfWindow(HWND window) const {
    const auto* found = std::find(controls_.begin(), controls_.end(), window);
    return window == nullptr || found == controls_.end()
               ? Form1Itself
               : static_cast<std::size_t>(found - controls_.begin());
}

HWND TForm1::WindowOf(std::size_t control) const {
    return control == Form1Itself ? handle_ : controls_.at(control);
}

void TForm1::SetLabelText(HWND label, const std::string& text) {
    const RECT before = BoundsInParent(label);
    const std::wstring wide = Widen(text);
    SetWindowTextW(label, wide.c_str());
    // Labels size themselves to their text, anchored at their top-left corner.
    const SIZE extent = TextExtent(label, wide);
    SetWindowPos(label, nullptr, 0, 0, extent.cx, extent.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The label paints no background, so the old text would stay under the new: the tiles under
    // both its old and its new extent are painted again, and the label over them.
    const RECT after = BoundsInParent(label);
    RECT both{};
    UnionRect(&both, &before, &after);
    RedrawWindow(handle_, &both, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TForm1::ShowOnScreen(int showCommand) {
    // Once active, the window puts the focus where the game has it.
    ShowWindow(handle_, showCommand);
    UpdateWindow(handle_);
}

void TForm1::PressDialogKey(KeyCap cap, Modifiers held) {
    Tell([cap, held](Session& session) { session.Press(cap, held); });
}

void TForm1::Tell(const std::function<void(Session&)>& event) {
    telling_ = true;
    event(*session_);
    telling_ = false;
}

void TForm1::FormPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle_, &paint);
    RECT client{};
    GetClientRect(handle_, &client);
    // The labels come on top of this.
    const PixelRect dirty{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right,
                          paint.rcPaint.bottom};
    background_.Paint(dc, dirty, {client.right, client.bottom}, ColorRef(Cream), DepthFor(dc),
                      dpi_);
    EndPaint(handle_, &paint);
}

void TForm1::Timer1Timer() {
    // One shot: the session arms the next one if the countdown goes on.
    KillTimer(handle_, Timer1Id);
    Tell([](Session& session) { session.TimerWoke(); });
}

bool TForm1::StartTimer1(UINT milliseconds) {
    // Setting the same timer again replaces its delay.
    return SetTimer(handle_, Timer1Id, milliseconds, nullptr) != 0;
}

void TForm1::Show(std::size_t control) {
    ShowWindow(controls_.at(control), SW_SHOWNA);
}

void TForm1::Hide(std::size_t control) {
    ShowWindow(controls_.at(control), SW_HIDE);
}

void TForm1::SetText(std::size_t control, const std::string& text) {
    SetLabelText(controls_.at(control), text);
}

void TForm1::SetSquareColor(ColorValue color) {
    SetColorOfSquare(controls_.at(IndexOf(Control::Panel1)), ColorRef(color));
}

void TForm1::SetFocus(std::size_t control) {
    // Under a box the window is inactive: it takes the game's focus when it is active again.
    if (GetActiveWindow() == handle_) {
        ::SetFocus(WindowOf(control));
    }
}

bool TForm1::ArmTimer(std::chrono::milliseconds delay) {
    // The system fires no sooner than its minimum, even for a tick already due.
    const auto wait = std::max<std::chrono::milliseconds::rep>(delay.count(), USER_TIMER_MINIMUM);
    return StartTimer1(static_cast<UINT>(wait));
}

void TForm1::StopTimer() {
    KillTimer(handle_, Timer1Id);
}

void TForm1::OpenBox(BoxIcon /*icon*/, const std::string& /*text*/) {
    // The system's box runs a modal loop until it is dismissed: it opens once the session's call
    // has returned, from the session's own list of boxes.
    PostMessageW(handle_, BoxRequested, 0, 0);
}

void TForm1::ShowRequestedBoxes() {
    // The window outlives every box it shows: it goes only once its message loop has ended.
    boxes_.ShowOpened(
        session_->Boxes(),
        [this](const Box& box) {
            RunMessageBox(handle_, box.icon, box.text);
            return true;
        },
        [this] { Tell([](Session& session) { session.BoxDismissed(); }); });
}

void TForm1::FocusArrived(HWND window) {
    // The focus the session's own effects move is where it already has it.
    if (!telling_) {
        const std::size_t control = IndexOfWindow(window);
        Tell([control](Session& session) { session.FocusMoved(control); });
    }
}

void TForm1::CommandFrom(HWND control, WORD code) {
    const std::size_t index = IndexOfWindow(control);
    if (index == Form1Itself) {
        return; // Enter and Escape with no control behind them
    }
    const bool button = Form1Controls.at(index).kind == ControlKind::Button;
    switch (code) {
    case BN_CLICKED:
        Tell([index](Session& session) { session.Click(index); });
        break;
    case BN_SETFOCUS:
        // The square says so too when it gains the focus.
        FocusArrived(control);
        if (button) {
            ShowDefaultFrame(control, true);
        }
        break;
    case BN_KILLFOCUS:
        if (button) {
            ShowDefaultFrame(control, false);
        }
        break;
    default:
        break;
    }
}

LRESULT TForm1::LabelColors(HWND label, HDC dc) const {
    // Transparent: the tiles show around the letters.
    SetBkMode(dc, TRANSPARENT);
    const std::size_t index = IndexOfWindow(label);
    if (index != Form1Itself) {
        SetTextColor(dc, ColorRef(Form1Controls.at(index).textColor.value_or(0)));
    }
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

void TForm1::RestoreFocus(WPARAM activation) {
    if (LOWORD(activation) != WA_INACTIVE) {
        ::SetFocus(WindowOf(session_->Focused()));
    }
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
    case BoxRequested:
        ShowRequestedBoxes();
        return 0;
    case WM_SETFOCUS:
        // Minimised, the window holds the focus itself until it is restored to the game's.
        if (IsIconic(handle_) == FALSE) {
            FocusArrived(handle_);
        }
        return 0;
    case WM_PAINT:
        FormPaint();
        return 0;
    case WM_DPICHANGED:
        DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_ERASEBKGND:
        return 1; // FormPaint covers every pixel, with the tiles or with the cream
    case WM_CTLCOLORSTATIC:
        return LabelColors(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_ACTIVATE:
        if (HIWORD(wParam) == 0) { // not minimised
            RestoreFocus(wParam);
            return 0;
        }
        break;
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
