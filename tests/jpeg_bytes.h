// Reading JPEG files and finding their marker segments, for tests that inspect or damage them.
#pragma once

#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace pintaro::testing {

using Bytes = std::vector<unsigned char>;

inline Bytes ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One marker segment: `offset` is where its 0xFF sits, `length` counts the bytes after the marker.
struct Segment {
    unsigned char marker = 0;
    std::size_t offset = 0;
    std::size_t length = 0;

    [[nodiscard]] std::size_t Payload() const { return offset + 4; }
};

// The segments from the start of image up to and including the start of scan, in file order.
inline std::vector<Segment> HeaderSegments(const Bytes& jpeg) {
    std::vector<Segment> segments;
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const Segment segment{jpeg[at + 1], at, std::size_t{jpeg[at + 2]} << 8U | jpeg[at + 3]};
        segments.push_back(segment);
        if (segment.marker == 0xDA) {
            break;
        }
        at += 2 + segment.length;
    }
    return segments;
}

inline std::optional<Segment> FindSegment(const Bytes& jpeg, unsigned char marker) {
    for (const Segment& segment : HeaderSegments(jpeg)) {
        if (segment.marker == marker) {
            return segment;
        }
    }
    return std::nullopt;
}

} // namespace pintaro::testing
