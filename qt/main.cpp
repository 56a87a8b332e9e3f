// Pintaro: start-up, then the event loop until the window is closed.
#include "game/color_draw.h"
#include "game/countdown.h"
#include "game/session.h"
#include "qt/form1.h"
#include "qt/identity.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(pintaro::Utf8(pintaro::ApplicationTitle));
    pintaro::SetApplicationIdentity();
    pintaro::TForm1 form;
    pintaro::Session session(form, pintaro::SystemClock(), pintaro::TimeOfDaySeed());
    form.FormCreate(session);
    form.show();
    return QApplication::exec();
}
