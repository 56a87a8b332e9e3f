// Decodes a JPEG held in memory into 24-bit RGB, failing cleanly on bytes it cannot trust.
#pragma once

#include <cstddef>
#include <memory>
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

// The same decoding in steps, for a thread that must keep answering while it decodes (a page's,
// whose first run of the decoder also compiles it): each step reads the header and sets the
// decoder up (two steps), or decodes a few more rows. `bytes` must outlive the decoding.
class JpegDecoding {
  public:
    // libjpeg's state for one decoding, known only where libjpeg is.
    struct Decoder;

    explicit JpegDecoding(std::span<const unsigned char> bytes);
    JpegDecoding(const JpegDecoding&) = delete;
    JpegDecoding& operator=(const JpegDecoding&) = delete;
    JpegDecoding(JpegDecoding&&) = delete;
    JpegDecoding& operator=(JpegDecoding&&) = delete;
    ~JpegDecoding();

    // Takes the next step, decoding up to `rows` rows if it reads rows; false once nothing is
    // left to do, the picture complete or the decoding failed.
    bool Continue(int rows);
    // The picture once complete; empty before that and after a failure.
    [[nodiscard]] std::optional<RgbImage> Take();

  private:
    enum class Stage { Header, SetUp, Rows, Done, Failed };

    void ReadHeader();
    void SetUp();
    void ReadRows(int rows);
    void Release();

    std::span<const unsigned char> bytes_;
    // libjpeg keeps pointers into it: it never moves.
    std::unique_ptr<Decoder> decoder_;
    Stage stage_ = Stage::Header;
    RgbImage image_;
};

} // namespace pintaro
