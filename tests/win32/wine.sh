#!/bin/sh
# Runs a command (wine, wineserver, ...) in a Wine prefix with the project's Wine environment. The
# Windows toolchain runs every test exe through it. Usage: wine.sh PREFIX COMMAND [ARGUMENTS...]
set -eu
. "$(dirname "$0")/wine_env.sh"
use_wine_prefix "$1"
shift
exec "$@"
