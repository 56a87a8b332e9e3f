// Draws the stripe icon and encodes it as a 24-bit Windows icon.
#include "tools/stripe_icon.h"

#include <QColor>
#include <QDataStream>
#include <QIODevice>

namespace pintaro {
namespace {

constexpr int HueCycles = 3;
constexpr int Magenta = 300;

constexpr int IconDirSize = 6;
constexpr int IconDirEntrySize = 16;
constexpr int BitmapInfoHeaderSize = 40;
constexpr int BitsPerPixel = 24;

// Integer arithmetic keeps the pixels identical from one build of the tool to the next.
int StripeHue(int column, int size) {
    const int phase = column * HueCycles % size;
    return Magenta - Magenta * phase / size;
}

// Rows of a device-independent bitmap are padded to whole 32-bit words.
int PaddedRowBytes(int bits) {
    return (bits + 31) / 32 * 4;
}

void WritePixels(QDataStream& out, const QImage& image) {
    const int padding = PaddedRowBytes(image.width() * BitsPerPixel) - image.width() * 3;
    // Bitmaps store their bottom row first, and each pixel as blue, green, red.
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            out << static_cast<quint8>(qBlue(pixel)) << static_cast<quint8>(qGreen(pixel))
                << static_cast<quint8>(qRed(pixel));
        }
        for (int i = 0; i < padding; ++i) {
            out << quint8{0};
        }
    }
}

void WriteOpaqueMask(QDataStream& out, const QImage& image) {
    const int maskBytes = PaddedRowBytes(image.width()) * image.height();
    for (int i = 0; i < maskBytes; ++i) {
        out << quint8{0};
    }
}

} // namespace

QImage StripeIcon(int size) {
    QImage image(size, size, QImage::Format_RGB888);
    for (int x = 0; x < size; ++x) {
        const QRgb color = QColor::fromHsv(StripeHue(x, size), 255, 255).rgb();
        for (int y = 0; y < size; ++y) {
            image.setPixel(x, y, color);
        }
    }
    return image;
}

QByteArray IcoFile(const QImage& image) {
    const int width = image.width();
    const int height = image.height();
    const int pixelBytes = PaddedRowBytes(width * BitsPerPixel) * height;
    const int maskBytes = PaddedRowBytes(width) * height;
    const int imageBytes = BitmapInfoHeaderSize + pixelBytes + maskBytes;

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16{0} << quint16{1} << quint16{1};
    // A size of 256 is written as 0; anything larger cannot be described by the entry.
    out << static_cast<quint8>(width % 256) << static_cast<quint8>(height % 256) << quint8{0}
        << quint8{0} << quint16{1} << quint16{BitsPerPixel} << static_cast<quint32>(imageBytes)
        << quint32{IconDirSize + IconDirEntrySize};
    // The bitmap's height counts the colour rows and the transparency mask rows together.
    out << quint32{BitmapInfoHeaderSize} << static_cast<qint32>(width)
        << static_cast<qint32>(2 * height) << quint16{1} << quint16{BitsPerPixel} << quint32{0}
        << static_cast<quint32>(pixelBytes + maskBytes) << qint32{0} << qint32{0} << quint32{0}
        << quint32{0};
    WritePixels(out, image);
    WriteOpaqueMask(out, image);
    return file;
}

} // namespace pintaro
