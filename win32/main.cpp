// Pintaro for Windows: start-up, then the event loop until the window is closed.
#include "game/color_draw.h"
#include "game/countdown.h"
#include "game/session.h"
#include "win32/form1.h"
#include "win32/message_loop.h"

#include <commctrl.h>
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int showCommand) {
    // Once, before any window: the buttons and the message boxes then take the visual style.
    InitCommonControls();
    pintaro::TForm1 form(instance);
    pintaro::Session session(form, pintaro::SystemClock(), pintaro::TimeOfDaySeed());
    form.FormCreate(session);
    form.ShowOnScreen(showCommand);
    return pintaro::RunMessageLoop(form);
}
