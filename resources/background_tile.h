// The background tile as the program carries it: the bytes of resources/tile.jpg.
#pragma once

#include <QByteArray>

namespace pintaro {

// Shares the embedded data rather than copying it; empty if the resource is missing.
QByteArray BackgroundTileJpeg();

} // namespace pintaro
