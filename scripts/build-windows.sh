#!/bin/sh
# Builds the Windows program, build/windows/pintaro.exe: one self-contained 64-bit exe, cross-built
# with MinGW-w64 (the static libjpeg it needs is built first, once, under build/).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/libjpeg.sh windows-x64
cmake --preset windows >/dev/null
cmake --build --preset windows --target pintaro
echo "$root/build/windows/pintaro.exe"
