#!/bin/sh
# Builds the Debian package and checks what it holds, what it asks apt to bring, and that Debian's
# lintian finds no error or warning in it: usage: check_package.sh BUILD_DIR APP_ID VERSION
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
./usr/games/pintaro
./usr/share/applications/$app_id.desktop
./usr/share/doc/pintaro/changelog.gz
./usr/share/doc/pintaro/copyright
./usr/share/icons/hicolor/128x128/apps/$app_id.png
./usr/share/man/man6/pintaro.6.gz
./usr/share/metainfo/$app_id.metainfo.xml
LIST
)
[ "$files" = "$expected" ] || fail "package files:
$files
expected:
$expected"
mode=$(dpkg-deb -c "$deb" | awk '$6 == "./usr/games/pintaro" { print $1 }')
[ "$mode" = -rwxr-xr-x ] || fail "the program is installed as $mode"

# What the game needs at run time: Qt's widgets (with its X11 platform plugin in the GUI
# library), the JPEG decoder, and the fonts its window names.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo fonts-comic-neue \
    fonts-liberation2; do
    printf '%s\n' "$depends" | tr ',' '\n' | grep -Eq "^ *$package( |$)" ||
        fail "Depends lacks $package: $depends"
done
# The documents lintian reads but does not hold against the project: the changelog's latest entry
# is this version, and the copyright file is in the machine-readable format and carries the
# game's licence and the notices of what it links and shows.
tree=$out/tree
dpkg-deb -x "$deb" "$tree"
latest=$(gzip -dc "$tree/usr/share/doc/pintaro/changelog.gz" | head -n 1)
[ "$latest" = "pintaro ($version) unstable; urgency=medium" ] ||
    fail "the changelog's latest entry is not $version: $latest"
copyright=$tree/usr/share/doc/pintaro/copyright
[ "$(head -n 1 "$copyright")" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file is not in the machine-readable format"
for text in "Files: *" "License: Expat" " Permission is hereby granted, free of charge, to any person obtaining a copy" \
    " This software is based in part on the work of the Independent JPEG Group." \
    "     SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007" \
    " License version 3; they can be replaced with any compatible build of Qt."; do
    grep -qxF -- "$text" "$copyright" || fail "the copyright file lacks the line '$text'"
done

# Clean means no error and no warning; informational tags are shown but allowed.
if ! report=$(lintian --tag-display-limit 0 --display-info --fail-on error,warning "$deb" \
    2>"$out/lintian.log"); then
    fail "lintian: $report $(cat "$out/lintian.log")"
fi
echo "$(basename "$deb"): $(echo "$files" | wc -l) files; Depends: $depends"
[ -z "$report" ] || echo "lintian: $report"
