#!/bin/sh
# Builds the Windows program, build/windows/pintaro.exe: one self-contained 64-bit exe, cross-built
# with MinGW-w64 (the static libjpeg it needs is built first, once, under build/). Installs what
# is missing first.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" windows
"$root/scripts/build.sh" windows --target pintaro
echo "$root/build/windows/pintaro.exe"
