#!/bin/sh
# Installs what is missing, builds, and starts the game.
set -eu
here=$(dirname "$0")
"$here/install-deps.sh"
"$here/build.sh" release
exec "$here/../build/release/pintaro"
