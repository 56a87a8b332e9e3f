// Decodes a JPEG held in memory into 24-bit RGB, failing cleanly on bytes it cannot trust.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace pintaro {

// Rows from top to bottom, three bytes (red, green, blue) per pixel, no padding between rows.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

// Far above the 100 × 100 tile, far below what would strain memory; larger pictures are refused
// before anything is allocated for them.
constexpr std::size_t MaxJpegPixels = std::size_t{1} << 20U;

// Empty on any error or warning (truncated or corrupt data included); never prints, never exits.
std::optional<RgbImage> DecodeJpeg(std::span<const unsigned char> bytes);

} // namespace pintaro
