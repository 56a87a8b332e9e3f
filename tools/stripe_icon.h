// The application icon's picture and its Windows icon file form.
#pragma once

#include <QByteArray>
#include <QImage>

namespace pintaro {

// The width and height of the icon the executable and the window carry.
constexpr int IconSize = 116;
// The size the desktop's icon theme looks the program up at.
constexpr int ThemeIconSize = 128;
// The web page's favicon, and the two sizes an installed web app asks for.
constexpr int FaviconSize = 32;
constexpr int WebIconSize = 192;
constexpr int LargeWebIconSize = 512;

// A square of vertical stripes: each column one fully saturated colour, the hue running from
// magenta down through blue, cyan, green and yellow to red, three times across.
QImage StripeIcon(int size);

// A Windows .ico file holding the one image, opaque, at 24 bits per pixel.
QByteArray IcoFile(const QImage& image);

} // namespace pintaro
