// Gives the running application its icon, version and desktop entry.
#include "qt/identity.h"

#include "qt/app_info.h"

#include <QGuiApplication>
#include <QIcon>

namespace pintaro {

void SetApplicationIdentity() {
    QGuiApplication::setWindowIcon(QIcon(QString::fromLatin1(ApplicationIconPath)));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ApplicationVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileName));
}

} // namespace pintaro
