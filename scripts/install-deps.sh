#!/bin/sh
# Installs the Debian packages that building, playing and testing Pintaro need on every platform
# (Linux, Windows under Wine, the browser), if any is missing.
set -eu

packages="
cmake ninja-build g++ pkg-config
qt6-base-dev libgl-dev libjpeg-dev
fonts-comic-neue fonts-liberation2
libgtest-dev libbenchmark-dev libxcb1-dev
clang libclang-rt-14-dev
xvfb xauth x11-utils xdotool libx11-dev
binutils-mingw-w64-i686 gcc-mingw-w64-i686 desktop-file-utils appstream dpkg-dev file
gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix gcc-mingw-w64-i686-posix
g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 nasm wine wine64 fonts-wine
emscripten chromium
"
# The web build and its tests need Node.js and npm; a newer Node already on the PATH serves.
command -v node >/dev/null 2>&1 || packages="$packages nodejs"
command -v npm >/dev/null 2>&1 || packages="$packages npm"

missing=""
for package in $packages; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing:$missing"
$sudo apt-get update -qq
# shellcheck disable=SC2086 # one word per package
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
