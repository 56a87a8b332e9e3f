// Where the build puts the background tile among the program's resources.
#include "resources/background_tile.h"

#include <QResource>

namespace pintaro {

QByteArray BackgroundTileJpeg() {
    return QResource(QStringLiteral(":/background/tile.jpg")).uncompressedData();
}

} // namespace pintaro
