// Gives the running application its icon, version and desktop entry.
#include "resources/identity.h"

#include "resources/app_info.h"

#include <QGuiApplication>
#include <QIcon>

namespace pintaro {

void SetApplicationIdentity() {
    QGuiApplication::setWindowIcon(QIcon(QString::fromLatin1(ApplicationIconPath)));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ApplicationVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileName));
}

} // namespace pintaro
