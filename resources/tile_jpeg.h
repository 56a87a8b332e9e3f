// The background tile as the program carries it: the bytes of resources/tile.jpg.
#pragma once

#include <span>

namespace pintaro {

std::span<const unsigned char> TileJpeg();

} // namespace pintaro
