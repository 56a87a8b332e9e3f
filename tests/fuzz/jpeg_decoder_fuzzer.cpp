// Feeds arbitrary bytes to the JPEG decoder: it must come back, and what it gives must add up.
#include "picture/jpeg_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<pintaro::RgbImage> image = pintaro::DecodeJpeg({data, size});
    if (image) {
        const auto pixels = static_cast<std::size_t>(image->width) * image->height;
        if (image->width <= 0 || image->height <= 0 || pixels > pintaro::MaxJpegPixels ||
            image->pixels.size() != pixels * 3) {
            std::abort();
        }
    }
    return 0;
}
