// The window's background: one decoded tile, copied edge to edge over what needs repainting.
#pragma once

#include "picture/tiling.h"

#include <windows.h>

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
    // tile cannot be decoded, with `fallback` instead.
    void Paint(HDC dc, PixelRect dirty, SIZE client, COLORREF fallback, TileDepth depth);
    // Selects and realises the tile's palette, if it has one; true when colours changed.
    bool RealizePalette(HDC dc);

  private:
    void Decode(HDC dc, TileDepth depth);
    void MakeTrueColorTile(HDC dc);
    void MakePaletteTile(HDC dc);

    std::span<const unsigned char> jpeg_;
    bool decoded_ = false;
    HDC tileDc_ = nullptr;
    HBITMAP tile_ = nullptr;
    HGDIOBJ originalBitmap_ = nullptr;
    HPALETTE palette_ = nullptr;
    SIZE tileSize_{};
};

} // namespace pintaro
