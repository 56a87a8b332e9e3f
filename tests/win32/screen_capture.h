// Pixels read back from the screen or from a canvas, and what the background's tiles show at each
// point, at any density.
#pragma once

#include "picture/jpeg_decoder.h"
#include "picture/tile_scaling.h"
#include "resources/tile_jpeg.h"
#include "win32/dpi.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace pintaro::testing {

inline const RgbImage& Tile() {
    static const RgbImage tile = DecodeJpeg(TileJpeg()).value_or(RgbImage{});
    return tile;
}

// The colour the tiles show at (x, y) of the window at `dpi`: the tile scaled as the window
// scales it, repeated from the top-left corner.
class TileAt {
  public:
    explicit TileAt(UINT dpi)
        : step_(Scaled(Tile().height, dpi)), tile_(ScaleTile(Tile(), step_, step_)) {}

    [[nodiscard]] int Step() const { return step_; }
    [[nodiscard]] COLORREF operator()(int x, int y) const {
        const auto at = (static_cast<std::size_t>(y % step_) * static_cast<std::size_t>(step_) +
                         static_cast<std::size_t>(x % step_)) *
                        3;
        return RGB(tile_.pixels.at(at), tile_.pixels.at(at + 1), tile_.pixels.at(at + 2));
    }

  private:
    int step_;
    RgbImage tile_;
};

// A copy of what a device context shows, one 32-bit pixel each.
class Capture {
  public:
    Capture(HDC source, int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(source);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_),
                                   nullptr, 0);
        original_ = SelectObject(dc_, bitmap_);
        if (source != nullptr) {
            BitBlt(dc_, 0, 0, width, height, source, 0, 0, SRCCOPY);
        }
    }
    ~Capture() {
        SelectObject(dc_, original_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    Capture(Capture&&) = delete;
    Capture& operator=(Capture&&) = delete;

    [[nodiscard]] HDC Dc() const { return dc_; }
    [[nodiscard]] COLORREF At(int x, int y) const {
        const std::uint32_t pixel =
            bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(x)];
        return RGB(pixel >> 16U & 0xFFU, pixel >> 8U & 0xFFU, pixel & 0xFFU);
    }
    // The first pixel in the rectangle that differs from what `expected` gives, described.
    template <typename Expected>
    [[nodiscard]] std::string Difference(const RECT& area, Expected expected) const {
        for (int y = area.top; y < std::min<int>(area.bottom, height_); ++y) {
            for (int x = area.left; x < std::min<int>(area.right, width_); ++x) {
                if (At(x, y) != expected(x, y)) {
                    std::ostringstream why;
                    why << "pixel " << x << "," << y << " is " << std::hex << At(x, y)
                        << ", expected " << expected(x, y);
                    return why.str();
                }
            }
        }
        return {};
    }

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

inline std::unique_ptr<Capture> CaptureClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    auto capture = std::make_unique<Capture>(dc, client.right, client.bottom);
    ReleaseDC(window, dc);
    return capture;
}

} // namespace pintaro::testing
