#!/bin/sh
# Installs what the Linux game needs and is missing, builds the game alone, and starts it.
set -eu
# The game draws through X11 (a Wayland desktop provides it through Xwayland).
if [ -z "${DISPLAY:-}" ]; then
    echo "Pintaro needs a graphical desktop, and none was found: DISPLAY is not set." >&2
    echo "Run this command from a terminal inside your desktop session." >&2
    exit 1
fi
here=$(dirname "$0")
"$here/install-deps.sh" play
"$here/build.sh" play
exec "$here/../build/play/pintaro"
