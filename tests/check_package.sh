#!/bin/sh
# Builds the Debian package and checks what it holds and what it asks apt to bring:
# usage: check_package.sh BUILD_DIR APP_ID VERSION
set -eu
build=$1 app_id=$2 version=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

deb=$out/pintaro_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package $deb; cpack made: $(ls "$out")"

[ "$(dpkg-deb -f "$deb" Package)" = pintaro ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"

# Every file in the package, and nothing else: no stray libraries, headers or test programs.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
expected=$(sort <<LIST
./usr/bin/pintaro
./usr/share/applications/$app_id.desktop
./usr/share/doc/pintaro/LICENSE
./usr/share/doc/pintaro/THIRD_PARTY_NOTICES.md
./usr/share/icons/hicolor/128x128/apps/$app_id.png
./usr/share/metainfo/$app_id.metainfo.xml
LIST
)
[ "$files" = "$expected" ] || fail "package files:
$files
expected:
$expected"
mode=$(dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/pintaro" { print $1 }')
[ "$mode" = -rwxr-xr-x ] || fail "the program is installed as $mode"

# What the game needs at run time: Qt's widgets (with its X11 platform plugin in the GUI
# library), the JPEG decoder, and the fonts its window names.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo fonts-comic-neue \
    fonts-liberation2; do
    printf '%s\n' "$depends" | tr ',' '\n' | grep -Eq "^ *$package( |$)" ||
        fail "Depends lacks $package: $depends"
done
echo "$(basename "$deb"): $(echo "$files" | wc -l) files; Depends: $depends"
