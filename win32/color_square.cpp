// Paints the square's bevel in the system's 3-D colours and fills the rest with its colour.
#include "win32/color_square.h"

#include "game/form1_layout.h"
#include "picture/bevel.h"
#include "win32/window_class.h"

namespace pintaro {
namespace {

// Keeps the square's state on the window itself: its colour in the window's user data, its bevel
// width in a window property. The setters store a value and invalidate the square, and the next
// WM_PAINT reads both back, so nothing is drawn outside Paint.
constexpr wchar_t ClassName[] = L"TPanel";
constexpr wchar_t BevelProperty[] = L"PintaroBevel";

RECT RectOf(const PixelRect& area) {
    return {area.left, area.top, area.right, area.bottom};
}

void Paint(HWND square) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(square, &paint);
    RECT client;
    GetClientRect(square, &client);
    // The width is stored in the handle value itself, which points to nothing; an absent property
    // reads as 0.
    const auto width = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(square, BevelProperty)));
    const Bevel bevel = RaisedBevel(client.right, client.bottom, width);
    // The system owns these two brushes, so they are not deleted, unlike the solid brush made
    // below.
    HBRUSH light = GetSysColorBrush(COLOR_3DHIGHLIGHT);
    HBRUSH shadow = GetSysColorBrush(COLOR_3DSHADOW);
    for (const BevelBand& band : bevel.bands) {
        const RECT area = RectOf(band.area);
        FillRect(dc, &area, band.shade == BevelShade::Light ? light : shadow);
    }
    const RECT face = RectOf(bevel.face);
    HBRUSH color = CreateSolidBrush(ColorOfSquare(square));
    FillRect(dc, &face, color);
    DeleteObject(color);
    EndPaint(square, &paint);
}

LRESULT CALLBACK SquareProc(HWND square, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(square);
        return 0;
    case WM_ERASEBKGND:
        return 1; // every pixel is painted
    case WM_SETFOCUS:
        // Sent rather than posted: the parent has dealt with the focus before this returns.
        SendMessageW(GetParent(square), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(square), BN_SETFOCUS),
                     reinterpret_cast<LPARAM>(square));
        return 0;
    // The last message a window gets, so the property lasts through any earlier paint.
    case WM_NCDESTROY:
        RemovePropW(square, BevelProperty);
        return DefWindowProcW(square, message, wParam, lParam);
    default:
        return DefWindowProcW(square, message, wParam, lParam);
    }
}

} // namespace

HWND CreateColorSquare(HWND parent, int id, const RECT& bounds) {
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    RegisterClassOnce(instance, ClassName, SquareProc);
    HWND square =
        CreateWindowExW(0, ClassName, L"", WS_CHILD, bounds.left, bounds.top,
                        bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    // The property needs an existing window, hence after creation; without WS_VISIBLE the square
    // is still hidden.
    SetBevelOfSquare(square, BevelWidth);
    return square;
}

void SetBevelOfSquare(HWND square, int width) {
    SetPropW(square, BevelProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(width)));
    // FALSE asks for no erasing, since Paint covers the whole client area.
    InvalidateRect(square, nullptr, FALSE);
}

void SetColorOfSquare(HWND square, COLORREF color) {
    SetWindowLongPtrW(square, GWLP_USERDATA, static_cast<LONG_PTR>(color));
    InvalidateRect(square, nullptr, FALSE);
}

COLORREF ColorOfSquare(HWND square) {
    return static_cast<COLORREF>(GetWindowLongPtrW(square, GWLP_USERDATA));
}

} // namespace pintaro
