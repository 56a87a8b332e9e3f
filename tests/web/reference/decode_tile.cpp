// Decodes a JPEG file with the desktop programs' decoder and writes its pixels as a binary PPM.
// Usage: decode_tile INPUT.jpg OUTPUT.ppm
#include "picture/jpeg_decoder.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// Returns the process's exit status: 2 for a wrong argument count, 1 when decoding or writing
// fails, 0 on success.
int Run(std::span<char*> arguments) {
    if (arguments.size() != 2) {
        std::cerr << "usage: decode_tile INPUT.jpg OUTPUT.ppm\n";
        return 2;
    }
    std::ifstream input(arguments[0], std::ios::binary);
    // The empty second iterator marks end of stream. An input that did not open yields no bytes,
    // so the decoder is handed an empty vector.
    const std::vector<unsigned char> jpeg{std::istreambuf_iterator<char>(input), {}};
    const std::optional<pintaro::RgbImage> image = pintaro::DecodeJpeg(jpeg);
    if (!image) {
        std::cerr << "decode_tile: " << arguments[0] << " does not decode\n";
        return 1;
    }
    std::ofstream output(arguments[1], std::ios::binary);
    // The header's single newline after 255 ends the text; raw samples follow, so both streams are
    // binary.
    output << "P6\n" << image->width << ' ' << image->height << "\n255\n";
    output.write(reinterpret_cast<const char*>(image->pixels.data()),
                 static_cast<std::streamsize>(image->pixels.size()));
    if (!output) {
        std::cerr << "decode_tile: could not write " << arguments[1] << '\n';
        return 1;
    }
    return 0;
}

} // namespace

// Drops the program's name, leaving the two paths.
int main(int argc, char** argv) {
    return Run(std::span(argv, static_cast<std::size_t>(argc)).subspan(1));
}
