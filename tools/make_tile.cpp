// Writes the background tile: a light grey stucco texture that repeats every 100 pixels, as a
// baseline JPEG. Remake resources/tile.jpg with:
//   cmake --build --preset release --target pintaro_make_tile
//   build/release/tools/pintaro_make_tile resources/tile.jpg
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int Size = 100;
constexpr int Quality = 85;

// The same integer hash on every machine, so the tile can be remade byte for byte.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
    std::uint32_t h = x * 0x8DA6B343U ^ y * 0xD8163841U ^ salt * 0xCB1AB31FU;
    h ^= h >> 16U;
    h *= 0x7FEB352DU;
    h ^= h >> 15U;
    h *= 0x846CA68BU;
    h ^= h >> 16U;
    return h;
}

// A uniform value in [-1, 1].
double Signed(std::uint32_t hash) {
    return hash / 2147483647.5 - 1.0;
}

double Smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

// Value noise on a lattice of `cells` × `cells` that wraps around the tile, so it has no seam.
double PeriodicNoise(int x, int y, int cells, std::uint32_t salt) {
    const double cell = static_cast<double>(Size) / cells;
    const double fx = x / cell;
    const double fy = y / cell;
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const double tx = Smooth(fx - x0);
    const double ty = Smooth(fy - y0);
    auto corner = [&](int cx, int cy) {
        return Signed(Hash(static_cast<std::uint32_t>(cx % cells),
                           static_cast<std::uint32_t>(cy % cells), salt));
    };
    const double top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * tx;
    const double bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

struct Octave {
    int cells;
    double weight;
};

// Broad undulations of the plaster down to two-pixel bumps, then a grain of single pixels.
constexpr std::array<Octave, 5> Octaves = {{{5, 1.0}, {10, 0.8}, {20, 0.6}, {25, 0.5}, {50, 0.4}}};
constexpr double GrainWeight = 0.9;
constexpr std::uint32_t GrainSalt = 99;

using Field = std::vector<double>;

std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y) * Size + static_cast<std::size_t>(x);
}

// The field wraps around, as the tile does when repeated.
double At(const Field& field, int x, int y) {
    return field[Index((x + Size) % Size, (y + Size) % Size)];
}

Field Relief() {
    Field height(Index(0, Size));
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            double sum = GrainWeight * Signed(Hash(static_cast<std::uint32_t>(x),
                                                   static_cast<std::uint32_t>(y), GrainSalt));
            std::uint32_t salt = 1;
            for (const Octave& octave : Octaves) {
                sum += octave.weight * PeriodicNoise(x, y, octave.cells, salt++);
            }
            height[Index(x, y)] = sum;
        }
    }
    return height;
}

// Lit from the top left like a wall: slopes facing the light are brighter, the others darker.
std::vector<unsigned char> Shade(const Field& height) {
    std::vector<unsigned char> rgb;
    rgb.reserve(Index(0, Size) * 3);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const double slope = At(height, x - 1, y) - At(height, x + 1, y) +
                                 At(height, x, y - 1) - At(height, x, y + 1);
            const double grey = 234.0 + 6.0 * slope + 2.0 * At(height, x, y);
            const auto level = static_cast<int>(std::lround(grey));
            const auto byte = static_cast<unsigned char>(std::clamp(level, 0, 255));
            rgb.insert(rgb.end(), {byte, byte, byte});
        }
    }
    return rgb;
}

bool WriteJpeg(const char* path, std::vector<unsigned char>& rgb) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::perror(path);
        return false;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = Size;
    info.image_height = Size;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Defaults: JFIF 1.01, YCbCr with Y sampled 2 × 2, one quantisation table for Y, one for
    // colour.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, Quality, TRUE);
    info.density_unit = 1;
    info.X_density = 72;
    info.Y_density = 72;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(info.next_scanline) * Size * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: pintaro_make_tile OUTPUT.jpg\n", stderr);
        return 2;
    }
    std::vector<unsigned char> rgb = Shade(Relief());
    return WriteJpeg(argv[1], rgb) ? 0 : 1;
}
