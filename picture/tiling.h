// Which copies of the background tile a repaint needs: the tiling arithmetic every front end
// shares.
#pragma once

#include <vector>

namespace pintaro {

// Pixels from (left, top) included to (right, bottom) excluded.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] bool Empty() const { return right <= left || bottom <= top; }
};

// Columns and rows of tiles, both ranges inclusive; empty when no tile is needed.
struct TileSpan {
    int firstColumn = 0;
    int lastColumn = -1;
    int firstRow = 0;
    int lastRow = -1;

    [[nodiscard]] bool Empty() const { return lastColumn < firstColumn || lastRow < firstRow; }
};

// The background lays square tiles `step` pixels apart, columns 0 to clientWidth / step and rows
// 0 to clientHeight / step, both bounds included, so the last column and row may stand partly
// or wholly outside the client area. Gives the tiles of that grid that meet `dirty`.
TileSpan TilesMeeting(PixelRect dirty, int step, int clientWidth, int clientHeight);

// Where a tile's top-left corner goes.
struct TilePlace {
    int left;
    int top;
    bool operator==(const TilePlace&) const = default;
};

// The corners of the tiles of that grid that meet `dirty`, column by column from the left, each
// column from the top: a front end copies the tile to each, its platform clipping to `dirty`.
std::vector<TilePlace> TilesCovering(PixelRect dirty, int step, int clientWidth, int clientHeight);

} // namespace pintaro
