// The game's own values as Qt takes them: its UTF-8 texts, rectangles, colours and fonts, with this
// platform's stand-ins for the faces the window was designed with.
#pragma once

#include "game/colors.h"
#include "game/form1_layout.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

#include <string_view>

namespace pintaro {

inline QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QRect QtRect(const Rect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

inline QColor QtColor(ColorValue color) {
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}

inline void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, ColorValue color) {
    QPalette palette = widget.palette();
    palette.setColor(role, QtColor(color));
    widget.setPalette(palette);
}

// The window was designed with two Windows fonts that Debian lacks. Liberation Sans has Arial's
// metrics; Comic Neue is the nearest free cousin of Comic Sans, a little narrower and shorter.
inline void SubstituteFonts() {
    QFont::insertSubstitution(Utf8(ComicSansFace), "Comic Neue");
    QFont::insertSubstitution(Utf8(ArialFace), "Liberation Sans");
}

// The designed face, which finds its stand-in once SubstituteFonts has run.
inline QFont QtFont(const TextFont& font) {
    QFont qtFont(Utf8(font.face));
    qtFont.setPixelSize(font.pixelSize);
    qtFont.setBold(font.bold);
    return qtFont;
}

} // namespace pintaro
