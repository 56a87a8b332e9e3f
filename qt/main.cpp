// Pintaro: start-up, then the event loop until the window is closed.
#include "qt/form1.h"
#include "qt/identity.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(pintaro::Utf8(pintaro::ApplicationTitle));
    pintaro::SetApplicationIdentity();
    pintaro::TForm1 form;
    form.show();
    return QApplication::exec();
}
