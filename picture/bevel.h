// The colour square's raised edge as rectangles to fill: every front end paints the same pixels.
#pragma once

#include "picture/tiling.h"

#include <vector>

namespace pintaro {

// The platform's 3-D colours: light above and to the left, shadow below and to the right.
enum class BevelShade { Light, Shadow };

struct BevelBand {
    PixelRect area;
    BevelShade shade;
};

struct Bevel {
    // To be filled in order: later bands cover the corners of earlier ones.
    std::vector<BevelBand> bands;
    // What is left inside, for the square's colour.
    PixelRect face;
};

// `bevelWidth` nested one-pixel frames round a `width` × `height` control; the shadow owns the
// two corners where light and shadow meet, as on a raised edge.
Bevel RaisedBevel(int width, int height, int bevelWidth);

} // namespace pintaro
