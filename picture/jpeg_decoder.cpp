// Decoding with libjpeg behind handlers that return to the caller instead of ending the process.
#include "picture/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h expects FILE to be declared already

#include <jpeglib.h>

namespace pintaro {
namespace {

// A progressive picture may declare any number of scans, each a pass over the whole image, so a
// few hundred bytes could keep the decoder busy for minutes.
constexpr int MaxScans = 500;

constexpr int RgbChannels = 3;

// One decoding's libjpeg state and the place to jump back to when libjpeg gives up.
struct Decoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf failure{};
};

Decoder& DecoderOf(j_common_ptr info) {
    return *static_cast<Decoder*>(info->client_data);
}

[[noreturn]] void Abandon(Decoder& decoder) {
    std::longjmp(decoder.failure, 1);
}

[[noreturn]] void Fail(j_common_ptr info) {
    Abandon(DecoderOf(info));
}

// Warnings are failures too: truncated data only warns, then yields grey rows.
void FailOnWarning(j_common_ptr info, int level) {
    if (level < 0) {
        Fail(info);
    }
}

void PrintNothing(j_common_ptr /*info*/) {}

void LimitScans(j_common_ptr info) {
    if (DecoderOf(info).info.input_scan_number > MaxScans) {
        Fail(info);
    }
}

bool Fits(const jpeg_decompress_struct& info) {
    return static_cast<std::size_t>(info.image_width) * info.image_height <= MaxJpegPixels;
}

// libjpeg may jump back to the setjmp here from anywhere below it. The frames it skips hold
// nothing with a destructor, and no local of this function changes after the setjmp, so the
// jump loses nothing; only the libjpeg state needs releasing.
bool Decode(Decoder& decoder, std::span<const unsigned char> bytes, RgbImage& image) {
    jpeg_decompress_struct& info = decoder.info;
    if (setjmp(decoder.failure) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &decoder.progress;
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    jpeg_read_header(&info, TRUE);
    if (!Fits(info)) {
        Abandon(decoder);
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != RgbChannels) {
        Abandon(decoder);
    }
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    const std::size_t stride = std::size_t{info.output_width} * RgbChannels;
    image.pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.pixels.data() + stride * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            Abandon(decoder);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

std::optional<RgbImage> DecodeJpeg(std::span<const unsigned char> bytes) {
    Decoder decoder;
    decoder.info.err = jpeg_std_error(&decoder.errors);
    decoder.errors.error_exit = Fail;
    decoder.errors.emit_message = FailOnWarning;
    decoder.errors.output_message = PrintNothing;
    decoder.progress.progress_monitor = LimitScans;
    decoder.info.client_data = &decoder;
    RgbImage image;
    if (!Decode(decoder, bytes, image)) {
        return std::nullopt;
    }
    return image;
}

} // namespace pintaro
