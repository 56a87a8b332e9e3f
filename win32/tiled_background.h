// The window's background: one decoded tile, copied edge to edge over what needs repainting, at the
// window's density.
#pragma once

#include "picture/jpeg_decoder.h"
#include "picture/tiling.h"

#include <windows.h>

#include <optional>
#include <span>

namespace pintaro {

// How the tile is kept: as it came, or at one byte a pixel for displays with a palette.
enum class TileDepth { TrueColor, Palette };

// Whether the display behind this device context shows 256 colours or fewer.
TileDepth DepthFor(HDC dc);

class TiledBackground {
  public:
    explicit TiledBackground(std::span<const unsigned char> jpeg) : jpeg_(jpeg) {}
    ~TiledBackground();
    TiledBackground(const TiledBackground&) = delete;
    TiledBackground& operator=(const TiledBackground&) = delete;
    TiledBackground(TiledBackground&&) = delete;
    TiledBackground& operator=(TiledBackground&&) = delete;

    // Covers `dirty` with the tiles that meet it, decoding the tile on the first call; where the
    // tile cannot be decoded, with `fallback` instead. Above 96 dpi the tile is drawn larger,
    // scaled smoothly once for each density it is drawn at.
    void Paint(HDC dc, PixelRect dirty, SIZE client, COLORREF fallback, TileDepth depth, UINT dpi);
    // Selects and realises the tile's palette, if it has one; true when colours changed.
    bool RealizePalette(HDC dc);

  private:
    void MakeTile(HDC dc, TileDepth depth, SIZE size);
    void MakeTrueColorTile(HDC dc, const RgbImage& rgb);
    void MakePaletteTile(HDC dc, const RgbImage& rgb);
    void FreeTile();

    std::span<const unsigned char> jpeg_;
    bool decoded_ = false;
    std::optional<RgbImage> decodedTile_;
    HDC tileDc_ = nullptr;
    HBITMAP tile_ = nullptr;
    HGDIOBJ originalBitmap_ = nullptr;
    HPALETTE palette_ = nullptr;
    SIZE tileSize_{};
};

} // namespace pintaro
