#!/bin/sh
# Installs the Debian packages that building, playing and testing Pintaro need, if any is missing.
set -eu

packages="
cmake ninja-build g++ pkg-config
qt6-base-dev libgl-dev libjpeg-dev
fonts-comic-neue fonts-liberation2
libgtest-dev libbenchmark-dev libxcb1-dev
clang libclang-rt-14-dev
xvfb xauth x11-utils xdotool libx11-dev
binutils-mingw-w64-i686 gcc-mingw-w64-i686 desktop-file-utils appstream dpkg-dev file
"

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
