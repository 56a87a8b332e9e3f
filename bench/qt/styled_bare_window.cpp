// The start-up benchmark's second baseline: the toolkit's floor for the game's own window, with the
// same controls, captions and fonts where the window's description puts them, and no game: no
// tiled background, no square and nothing wired to the buttons.
#include "game/form1_layout.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* AddControl(const pintaro::ControlLayout& layout, QWidget& window) {
    QWidget* control = nullptr;
    if (layout.kind == pintaro::ControlKind::Button) {
        control = new QPushButton(Text(layout.caption), &window);
    } else if (layout.kind == pintaro::ControlKind::Label) {
        auto* label = new QLabel(Text(layout.caption), &window);
        label->setTextFormat(Qt::PlainText);
        control = label;
    } else {
        return nullptr;
    }
    const pintaro::Rect& bounds = layout.bounds;
    control->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    if (layout.font) {
        QFont font(Text(layout.font->face));
        font.setPixelSize(layout.font->pixelSize);
        font.setBold(layout.font->bold);
        control->setFont(font);
    }
    if (!layout.ShownAtStart()) {
        control->hide();
    }
    return control;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The same stand-ins for the designed fonts as the game's.
    QFont::insertSubstitution(Text(pintaro::ComicSansFace), "Comic Neue");
    QFont::insertSubstitution(Text(pintaro::ArialFace), "Liberation Sans");
    QWidget window;
    window.setWindowTitle(Text(pintaro::ApplicationTitle));
    window.setFixedSize(pintaro::ClientWidth, pintaro::ClientHeight);
    for (const pintaro::ControlLayout& layout : pintaro::Form1Controls) {
        AddControl(layout, window);
    }
    window.show();
    return QApplication::exec();
}
