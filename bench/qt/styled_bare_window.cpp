// The start-up benchmark's second baseline: the toolkit's floor for the game's own window, with the
// same controls, captions and fonts where the window's description puts them, and no game: no
// tiled background, no square and nothing wired to the buttons.
#include "game/form1_layout.h"
#include "qt/conversions.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

using pintaro::Utf8;

QWidget* AddControl(const pintaro::ControlLayout& layout, QWidget& window) {
    QWidget* control = nullptr;
    if (layout.kind == pintaro::ControlKind::Button) {
        control = new QPushButton(Utf8(layout.caption), &window);
    } else if (layout.kind == pintaro::ControlKind::Label) {
        auto* label = new QLabel(Utf8(layout.caption), &window);
        label->setTextFormat(Qt::PlainText);
        control = label;
    } else {
        return nullptr;
    }
    control->setGeometry(pintaro::QtRect(layout.bounds));
    if (layout.font) {
        control->setFont(pintaro::QtFont(*layout.font));
    }
    if (!layout.ShownAtStart()) {
        control->hide();
    }
    return control;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    pintaro::SubstituteFonts();
    QWidget window;
    window.setWindowTitle(Utf8(pintaro::ApplicationTitle));
    window.setFixedSize(pintaro::ClientWidth, pintaro::ClientHeight);
    for (const pintaro::ControlLayout& layout : pintaro::Form1Controls) {
        AddControl(layout, window);
    }
    window.show();
    return QApplication::exec();
}
