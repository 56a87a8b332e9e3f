// The background tile drawn at another size, for denser screens, so that it still tiles.
#pragma once

#include "picture/jpeg_decoder.h"

namespace pintaro {

// The tile resampled smoothly (bilinear) to `width` × `height`, reading across its edges from
// the opposite side, as the tiles beside it show: the copies laid edge to edge stay seamless.
// The same tile when the size is its own.
RgbImage ScaleTile(const RgbImage& tile, int width, int height);

} // namespace pintaro
