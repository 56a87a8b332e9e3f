// Decoding the tile once, into a device-independent bitmap at the window's density that each
// paint copies without scaling.
#include "win32/tiled_background.h"

#include "picture/jpeg_decoder.h"
#include "picture/palette_image.h"
#include "picture/tile_scaling.h"
#include "win32/dpi.h"

#include <cstring>
#include <optional>
#include <vector>

namespace pintaro {
namespace {

// Device-independent bitmap rows are padded to four bytes and, with a negative height, run from
// top to bottom like the decoder's.
int StrideOf(int width, int bytesPerPixel) {
    // Rounds up to the next multiple of four: a 24-bit row 5 pixels wide holds 15 bytes, and (15 +
    // 3) / 4 * 4 gives 16, while a row of 16 bytes stays at 16.
    return (width * bytesPerPixel + 3) / 4 * 4;
}

// A header followed by a colour table of up to 256 entries.
struct BitmapInfo {
    BITMAPINFOHEADER header;
    // Must directly follow the header, because the struct is passed to CreateDIBSection cast to
    // BITMAPINFO*, which expects its colour table there.
    std::array<RGBQUAD, 256> colors;
};

BitmapInfo HeaderFor(int width, int height, WORD bitsPerPixel) {
    // Zeroed first, so the fields not set below, such as the image size, stay 0, which GDI accepts
    // for uncompressed bitmaps.
    BitmapInfo info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = bitsPerPixel;
    info.header.biCompression = BI_RGB;
    return info;
}

HPALETTE CreateTilePalette(const std::vector<PaletteColor>& colors) {
    // LOGPALETTE ends in an array declared with one entry, so the real entries run on past the
    // struct and need a buffer sized at run time.
    std::vector<unsigned char> storage(sizeof(LOGPALETTE) + colors.size() * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(colors.size());
    auto* entries =
        reinterpret_cast<PALETTEENTRY*>(storage.data() + offsetof(LOGPALETTE, palPalEntry));
    for (std::size_t i = 0; i < colors.size(); ++i) {
        entries[i] = {colors[i].red, colors[i].green, colors[i].blue, 0};
    }
    // GDI makes its own copy of the entries, so the buffer may go when this returns. The caller
    // owns the handle.
    return CreatePalette(logical);
}

} // namespace

TileDepth DepthFor(HDC dc) {
    const bool palette = (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0;
    // Colour depth is spread over planes on some devices: 1 bit on each of 4 planes counts as 4,
    // and so selects the palette tile.
    const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    return palette || bits <= 8 ? TileDepth::Palette : TileDepth::TrueColor;
}

TiledBackground::~TiledBackground() {
    FreeTile();
}

void TiledBackground::FreeTile() {
    if (tileDc_ != nullptr) {
        // A bitmap can't be deleted while it is selected into a device context, so the original
        // one goes back before the context and then the tile are deleted.
        SelectObject(tileDc_, originalBitmap_);
        DeleteDC(tileDc_);
        tileDc_ = nullptr;
    }
    if (tile_ != nullptr) {
        DeleteObject(tile_);
        tile_ = nullptr;
    }
    if (palette_ != nullptr) {
        DeleteObject(palette_);
        palette_ = nullptr;
    }
    // A zero size no longer matches the size Paint wants, so the next paint with a decoded picture
    // builds the tile again.
    tileSize_ = {};
}

// Requires decodedTile_ to hold a picture; Paint checks that before calling.
void TiledBackground::MakeTile(HDC dc, TileDepth depth, SIZE size) {
    FreeTile();
    const RgbImage rgb = ScaleTile(*decodedTile_, size.cx, size.cy);
    if (depth == TileDepth::Palette) {
        MakePaletteTile(dc, rgb);
    } else {
        MakeTrueColorTile(dc, rgb);
    }
    // When the bitmap could not be created, tileDc_ stays null, which is what makes Paint use the
    // fallback colour.
    if (tile_ != nullptr) {
        tileDc_ = CreateCompatibleDC(dc);
        originalBitmap_ = SelectObject(tileDc_, tile_);
    }
}

void TiledBackground::MakeTrueColorTile(HDC dc, const RgbImage& rgb) {
    BitmapInfo info = HeaderFor(rgb.width, rgb.height, 24);
    void* bits = nullptr;
    tile_ = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                             nullptr, 0);
    if (tile_ == nullptr) {
        return;
    }
    const int stride = StrideOf(rgb.width, 3);
    for (int y = 0; y < rgb.height; ++y) {
        // Rows in the bitmap are a padded stride apart, while those in the source are packed, so
        // each side needs its own offset.
        auto* row = static_cast<unsigned char*>(bits) + static_cast<std::ptrdiff_t>(y) * stride;
        const unsigned char* source =
            rgb.pixels.data() + static_cast<std::ptrdiff_t>(y) * rgb.width * 3;
        // Bitmaps keep blue first.
        for (std::ptrdiff_t x = 0; x < rgb.width; ++x) {
            row[x * 3] = source[x * 3 + 2];
            row[x * 3 + 1] = source[x * 3 + 1];
            row[x * 3 + 2] = source[x * 3];
        }
    }
    tileSize_ = {rgb.width, rgb.height};
}

void TiledBackground::MakePaletteTile(HDC dc, const RgbImage& rgb) {
    const PaletteImage image = ToPaletteImage(rgb);
    BitmapInfo info = HeaderFor(image.width, image.height, 8);
    info.header.biClrUsed = static_cast<DWORD>(image.palette.size());
    for (std::size_t i = 0; i < image.palette.size(); ++i) {
        // The bitmap's colour table keeps blue first, unlike the logical palette made from the
        // same colours below.
        info.colors.at(i) = {image.palette[i].blue, image.palette[i].green, image.palette[i].red,
                             0};
    }
    void* bits = nullptr;
    tile_ = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                             nullptr, 0);
    if (tile_ == nullptr) {
        return;
    }
    const int stride = StrideOf(image.width, 1);
    for (int y = 0; y < image.height; ++y) {
        // Copied row by row because only the bitmap's rows are padded: at width 5 they start 8
        // bytes apart, the source's 5.
        std::memcpy(static_cast<unsigned char*>(bits) + static_cast<std::ptrdiff_t>(y) * stride,
                    image.indices.data() + static_cast<std::ptrdiff_t>(y) * image.width,
                    static_cast<std::size_t>(image.width));
    }
    palette_ = CreateTilePalette(image.palette);
    tileSize_ = {image.width, image.height};
}

bool TiledBackground::RealizePalette(HDC dc) {
    if (palette_ == nullptr) {
        return false;
    }
    SelectPalette(dc, palette_, FALSE);
    // The leading :: calls the GDI function; without it this method would call itself.
    return ::RealizePalette(dc) > 0;
}

void TiledBackground::Paint(HDC dc, PixelRect dirty, SIZE client, COLORREF fallback,
                            TileDepth depth, UINT dpi) {
    if (!decoded_) {
        // Set before the attempt, so a picture that fails to decode is not tried again at each
        // paint.
        decoded_ = true;
        decodedTile_ = DecodeJpeg(jpeg_);
    }
    if (decodedTile_) {
        const SIZE size{Scaled(decodedTile_->width, dpi), Scaled(decodedTile_->height, dpi)};
        // The scaled tile is kept between paints and rebuilt only when the wanted size differs, as
        // after a move to a display of another density.
        if (size.cx != tileSize_.cx || size.cy != tileSize_.cy) {
            MakeTile(dc, depth, size);
        }
    }
    // The tile is square: its height is the step in both directions.
    const int step = tileSize_.cy;
    // Covers a failed decode as well as a failed bitmap, and keeps a zero step away from the
    // tiling.
    if (tileDc_ == nullptr || step <= 0) {
        const RECT area{dirty.left, dirty.top, dirty.right, dirty.bottom};
        HBRUSH brush = CreateSolidBrush(fallback);
        FillRect(dc, &area, brush);
        DeleteObject(brush);
        return;
    }
    // Comes before the copying, so that the tile's colours are matched against its own palette in
    // this device context; it does nothing for a true-colour tile.
    RealizePalette(dc);
    for (const TilePlace& place : TilesCovering(dirty, step, client.cx, client.cy)) {
        BitBlt(dc, place.left, place.top, tileSize_.cx, tileSize_.cy, tileDc_, 0, 0, SRCCOPY);
    }
}

} // namespace pintaro
