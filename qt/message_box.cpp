// Message boxes captioned with the application's title and centred on the screen.
#include "qt/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStyle>

namespace pintaro {
namespace {

class CentredMessageBox : public QMessageBox {
  public:
    CentredMessageBox(Icon icon, const QString& text)
        : QMessageBox(icon, QApplication::applicationDisplayName(), text, Ok) {
        // The game's texts are plain, and a line feed must start a new line.
        setTextFormat(Qt::PlainText);
        setDefaultButton(Ok);
        setEscapeButton(Ok);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        // The box takes its final size here, just before it is mapped.
        QMessageBox::showEvent(event);
        CentreOnScreen(*this);
    }
};

void Show(QMessageBox::Icon icon, const QString& text) {
    const QPointer<QWidget> owner = QApplication::activeWindow();
    CentredMessageBox box(icon, text);
    box.exec();
    // The keys must reach the window the box was answering, whether or not the window manager
    // hands it the focus back.
    if (owner != nullptr && owner->isVisible() && !owner->isMinimized()) {
        owner->activateWindow();
    }
}

} // namespace

void ShowMessage(const QString& text) {
    Show(QMessageBox::NoIcon, text);
}

void ShowError(const QString& text) {
    Show(QMessageBox::Critical, text);
}

void CentreOnScreen(QWidget& window) {
    const QRect available = window.screen()->availableGeometry();
    // The frame is the window manager's and unknown until it is mapped: the contents are centred.
    window.setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), available));
}

} // namespace pintaro
