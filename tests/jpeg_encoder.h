// Test pictures encoded with libjpeg: colour or grey, baseline or progressive, at full quality.
#pragma once

#include "tests/jpeg_bytes.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace pintaro::testing {

// A channel of a pixel of the test pictures: red grows across, green down, blue stays.
inline int TestPixel(int x, int y, int channel) {
    const std::array<int, 3> values = {x * 2, y * 2, 90};
    return values.at(static_cast<std::size_t>(channel));
}

struct Encoding {
    int width = 37;
    int height = 23;
    int components = 3;
    bool progressive = false;
};

// Progressive, but each scan sends its coefficients at full precision, with nothing left to
// refine, so a scan decoded twice changes nothing.
inline const std::array<jpeg_scan_info, 4> FullPrecisionScans = {{
    {3, {0, 1, 2, 0}, 0, 0, 0, 0},
    {1, {0, 0, 0, 0}, 1, 63, 0, 0},
    {1, {1, 0, 0, 0}, 1, 63, 0, 0},
    {1, {2, 0, 0, 0}, 1, 63, 0, 0},
}};

// Beyond 127 pixels across or down, the channels wrap around.
inline Bytes Encode(const Encoding& encoding) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(encoding.width);
    info.image_height = static_cast<JDIMENSION>(encoding.height);
    info.input_components = encoding.components;
    info.in_color_space = encoding.components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    // Full-resolution colour, so every pixel keeps its own.
    for (int i = 0; i < info.num_components; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    if (encoding.progressive) {
        info.scan_info = FullPrecisionScans.data();
        info.num_scans = static_cast<int>(FullPrecisionScans.size());
    }
    jpeg_start_compress(&info, TRUE);
    Bytes row;
    while (info.next_scanline < info.image_height) {
        const auto y = static_cast<int>(info.next_scanline);
        row.clear();
        for (int x = 0; x < encoding.width; ++x) {
            for (int c = 0; c < encoding.components; ++c) {
                row.push_back(static_cast<unsigned char>(TestPixel(x, y, c)));
            }
        }
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&info, &rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes jpeg(buffer, buffer + size);
    std::free(buffer);
    return jpeg;
}

} // namespace pintaro::testing
