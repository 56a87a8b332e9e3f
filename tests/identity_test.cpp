// The running application carries the built-in icon, the project's version and its desktop entry.
#include "qt/identity.h"
#include "tests/qt_printing.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

namespace pintaro {
namespace {

TEST(ApplicationIdentity, GivesEveryWindowTheStripeIconAndNamesVersionAndDesktopEntry) {
    // Qt keeps a reference to argc and uses argv for as long as the application lives, so these
    // are declared before it.
    int argc = 1;
    char name[] = "pintaro";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);

    SetApplicationIdentity();

    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_FALSE(icon.isNull()) << "the icon is not built into the program";
    // The request must yield the PNG's own pixels: the comparison below fails if the icon is
    // rescaled or blended on the way.
    const QImage shown = icon.pixmap(QSize(116, 116)).toImage();
    const QImage file(QStringLiteral(PINTARO_RESOURCES_DIR "/pintaro.png"));
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              file.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QLatin1String("1.1.0.0"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QLatin1String("org.pintaro.pintaro"));
}

} // namespace
} // namespace pintaro
