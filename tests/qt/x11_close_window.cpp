// Asks an X window to close the way a window manager does: a WM_DELETE_WINDOW message.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

// Sends one WM_DELETE_WINDOW message to the window named on the command line, so that its program
// can close it in its own way. The exit code is 2 for a bad argument and 1 when the display or the
// send fails.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: x11_close_window WINDOW-ID\n", stderr);
        return 2;
    }
    char* end = nullptr;
    const Window window = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0') {
        std::fprintf(stderr, "not a window id: %s\n", argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("cannot open the display\n", stderr);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    // Closing the display also flushes the queued event; the status only says it could be encoded.
    XCloseDisplay(display);
    return sent != 0 ? 0 : 1;
}
