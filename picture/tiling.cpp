// The tiles of the background grid that a dirty rectangle meets.
#include "picture/tiling.h"

#include <algorithm>

namespace pintaro {
namespace {

// The tiles of one axis, 0 to `clientSize / step` inclusive, that meet pixels [from, to).
void SpanOneAxis(int from, int to, int step, int clientSize, int& first, int& last) {
    const int lastTile = clientSize / step;
    const int gridEnd = (lastTile + 1) * step;
    from = std::max(from, 0);
    to = std::min(to, gridEnd);
    if (to <= from) {
        first = 0;
        last = -1;
        return;
    }
    first = from / step;
    last = (to - 1) / step;
}

} // namespace

TileSpan TilesMeeting(PixelRect dirty, int step, int clientWidth, int clientHeight) {
    TileSpan span;
    if (step <= 0 || clientWidth < 0 || clientHeight < 0 || dirty.Empty()) {
        return span;
    }
    SpanOneAxis(dirty.left, dirty.right, step, clientWidth, span.firstColumn, span.lastColumn);
    SpanOneAxis(dirty.top, dirty.bottom, step, clientHeight, span.firstRow, span.lastRow);
    if (span.Empty()) {
        return {};
    }
    return span;
}

std::vector<TilePlace> TilesCovering(PixelRect dirty, int step, int clientWidth, int clientHeight) {
    const TileSpan span = TilesMeeting(dirty, step, clientWidth, clientHeight);
    std::vector<TilePlace> places;
    for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
        for (int row = span.firstRow; row <= span.lastRow; ++row) {
            places.push_back({column * step, row * step});
        }
    }
    return places;
}

} // namespace pintaro
