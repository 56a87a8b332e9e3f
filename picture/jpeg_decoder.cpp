// Decoding with libjpeg behind handlers that return to the caller instead of ending the process.
#include "picture/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h expects FILE to be declared already
#include <limits>
#include <utility>

#include <jpeglib.h>

namespace pintaro {
namespace {

// A progressive picture may declare any number of scans, each a pass over the whole image, so a
// few hundred bytes could keep the decoder busy for minutes.
constexpr int MaxScans = 500;

constexpr int RgbChannels = 3;

} // namespace

// One decoding's libjpeg state and the place to jump back to when libjpeg gives up.
struct JpegDecoding::Decoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf failure{};
    bool created = false;
};

namespace {

JpegDecoding::Decoder& DecoderOf(j_common_ptr info) {
    return *static_cast<JpegDecoding::Decoder*>(info->client_data);
}

[[noreturn]] void Abandon(JpegDecoding::Decoder& decoder) {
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

} // namespace

JpegDecoding::JpegDecoding(std::span<const unsigned char> bytes)
    : bytes_(bytes), decoder_(std::make_unique<Decoder>()) {
    Decoder& decoder = *decoder_;
    decoder.info.err = jpeg_std_error(&decoder.errors);
    decoder.errors.error_exit = Fail;
    decoder.errors.emit_message = FailOnWarning;
    decoder.errors.output_message = PrintNothing;
    decoder.progress.progress_monitor = LimitScans;
    decoder.info.client_data = &decoder;
}

JpegDecoding::~JpegDecoding() {
    Release();
}

// libjpeg may jump back to the setjmp here from anywhere below it. The frames it skips hold
// nothing with a destructor, and no local of this function changes after the setjmp, so the
// jump loses nothing; only the libjpeg state needs releasing.
bool JpegDecoding::Continue(int rows) {
    if (stage_ == Stage::Done || stage_ == Stage::Failed) {
        return false;
    }
    if (setjmp(decoder_->failure) != 0) {
        Release();
        image_ = {};
        stage_ = Stage::Failed;
        return false;
    }
    if (stage_ == Stage::Header) {
        ReadHeader();
        stage_ = Stage::SetUp;
        return true;
    }
    if (stage_ == Stage::SetUp) {
        SetUp();
        stage_ = Stage::Rows;
        return true;
    }
    ReadRows(rows);
    if (decoder_->info.output_scanline < decoder_->info.output_height) {
        return true;
    }
    jpeg_finish_decompress(&decoder_->info);
    Release();
    stage_ = Stage::Done;
    return false;
}

std::optional<RgbImage> JpegDecoding::Take() {
    if (stage_ != Stage::Done) {
        return std::nullopt;
    }
    return std::move(image_);
}

void JpegDecoding::ReadHeader() {
    jpeg_decompress_struct& info = decoder_->info;
    // Released even if creating fails halfway: destroying what was never made does nothing.
    decoder_->created = true;
    jpeg_create_decompress(&info);
    info.progress = &decoder_->progress;
    jpeg_mem_src(&info, bytes_.data(), bytes_.size());
    jpeg_read_header(&info, TRUE);
    if (!Fits(info)) {
        Abandon(*decoder_);
    }
}

void JpegDecoding::SetUp() {
    jpeg_decompress_struct& info = decoder_->info;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != RgbChannels) {
        Abandon(*decoder_);
    }
    image_.width = static_cast<int>(info.output_width);
    image_.height = static_cast<int>(info.output_height);
    image_.pixels.resize(std::size_t{info.output_width} * RgbChannels * info.output_height);
}

void JpegDecoding::ReadRows(int rows) {
    jpeg_decompress_struct& info = decoder_->info;
    const std::size_t stride = std::size_t{info.output_width} * RgbChannels;
    for (int row = 0; row < rows && info.output_scanline < info.output_height; ++row) {
        JSAMPROW at = image_.pixels.data() + stride * info.output_scanline;
        if (jpeg_read_scanlines(&info, &at, 1) != 1) {
            Abandon(*decoder_);
        }
    }
}

void JpegDecoding::Release() {
    if (decoder_->created) {
        jpeg_destroy_decompress(&decoder_->info);
        decoder_->created = false;
    }
}

std::optional<RgbImage> DecodeJpeg(std::span<const unsigned char> bytes) {
    JpegDecoding decoding(bytes);
    while (decoding.Continue(std::numeric_limits<int>::max())) {
    }
    return decoding.Take();
}

} // namespace pintaro
