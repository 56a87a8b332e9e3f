// Silences the offscreen platform's notes on window requests it cannot honour.
#pragma once

#include <QString>
#include <QtGlobal>

namespace pintaro::testing {

// Every message box asks the window system to raise it and to take its size hints; the offscreen
// platform says, each time, that it cannot. Those notes are dropped; every other message goes on
// to the handler installed before, or to the one given.
inline void DropOffscreenPlatformNotes(QtMessageHandler next = nullptr) {
    static QtMessageHandler forward = nullptr;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith("This plugin does not support")) {
                forward(type, context, message);
            }
        });
    forward = next != nullptr ? next : previous;
}

} // namespace pintaro::testing
