// Nested one-pixel frames, from the outside in.
#include "picture/bevel.h"

#include <algorithm>

namespace pintaro {

// Peels one-pixel rings off the rectangle, four bands to a ring; what remains becomes the face.
Bevel RaisedBevel(int width, int height, int bevelWidth) {
    Bevel bevel;
    PixelRect ring{0, 0, width, height};
    // At most half the shorter side: 10 by 6 with bevelWidth 4 gives 3 rings and a face of zero
    // height.
    const int frames = std::clamp(bevelWidth, 0, std::min(width, height) / 2);
    for (int i = 0; i < frames; ++i) {
        const int right = ring.right - 1;
        const int bottom = ring.bottom - 1;
        // Right and bottom are exclusive, so both light bands stop one pixel short of the shadow's
        // corners.
        bevel.bands.push_back({{ring.left, ring.top, right, ring.top + 1}, BevelShade::Light});
        bevel.bands.push_back({{ring.left, ring.top, ring.left + 1, bottom}, BevelShade::Light});
        bevel.bands.push_back({{right, ring.top, ring.right, ring.bottom}, BevelShade::Shadow});
        bevel.bands.push_back({{ring.left, bottom, ring.right, ring.bottom}, BevelShade::Shadow});
        ring = {ring.left + 1, ring.top + 1, right, bottom};
    }
    bevel.face = ring;
    return bevel;
}

} // namespace pintaro
