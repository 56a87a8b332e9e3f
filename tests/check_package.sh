#!/bin/sh
# Checks the Debian package that dpkg-buildpackage built from debian/: what the .deb holds, what it
# asks apt to bring, and that Debian's lintian finds no error or warning in the source package
# (.dsc), the upload (.changes) or the .deb, all of this tree's version.
# Usage: check_package.sh CHANGES_FILE
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
[ $# -eq 1 ] || usage CHANGES_FILE
changes=$1
[ -f "$changes" ] || fail "no .changes file $changes"
app_id=$(project_name PINTARO_APP_ID)
version=$(changelog_field Version)
# The .changes names the architecture of its .deb: this machine's, or a cross build's.
arch=$(awk '/^Architecture:/ { for (i = 2; i <= NF; i++) if ($i != "source" && $i != "all") print $i }' \
    "$changes")
deb=$(dirname "$changes")/pintaro_${version}_$arch.deb
[ -f "$deb" ] || fail "no package $deb beside $changes"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

expect() { # description expected actual
    [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}
expect "package name" pintaro "$(dpkg-deb -f "$deb" Package)"
expect "package version" "$version" "$(dpkg-deb -f "$deb" Version)"
expect "section" games "$(dpkg-deb -f "$deb" Section)"

# Every file in the package, and nothing else: no stray libraries, headers or test programs.
listing=$(dpkg-deb -c "$deb") || fail "dpkg-deb cannot list $deb"
files=$(echo "$listing" | awk '$1 !~ /^d/ { print $6 }' | sort)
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
expect "package files" "$expected" "$files"
mode=$(echo "$listing" | awk '$6 == "./usr/games/pintaro" { print $1 }')
expect "the program's mode" -rwxr-xr-x "$mode"

# What the game needs at run time: Qt's widgets (with its X11 platform plugin in the GUI
# library), the JPEG decoder, and the fonts its window names.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo fonts-comic-neue \
    fonts-liberation2; do
    printf '%s\n' "$depends" | tr ',' '\n' | grep -Eq "^ *$package( |$)" ||
        fail "Depends lacks $package: $depends"
done

# The installed documents: the changelog's latest entry is this version, and the copyright file
# is the source's, in the machine-readable format, with the game's licence as LICENSE words it.
dpkg-deb -x "$deb" "$out/tree"
expect "the installed changelog's latest entry" \
    "pintaro ($version) unstable; urgency=medium" \
    "$(gzip -dc "$out/tree/usr/share/doc/pintaro/changelog.gz" | head -n 1)"
cmp -s "$root/debian/copyright" "$out/tree/usr/share/doc/pintaro/copyright" ||
    fail "the installed copyright file is not debian/copyright"
awk 'BEGIN { RS = "" } /^License: Expat\n/' "$root/debian/copyright" |
    sed -e 1d -e 's/^ //' -e 's/^\.$//' >"$out/expat"
sed -n '/^Permission is hereby granted/,$p' "$root/LICENSE" >"$out/licence"
cmp -s "$out/licence" "$out/expat" ||
    fail "debian/copyright's Expat terms differ from LICENSE: $(diff "$out/licence" "$out/expat")"

# Clean means no error and no warning; informational tags are shown but allowed. lintian reads
# the .dsc and every .deb the .changes lists.
if ! report=$(lintian --tag-display-limit 0 --display-info --fail-on error,warning "$changes" \
    2>"$out/lintian.log"); then
    fail "lintian: $report $(cat "$out/lintian.log")"
fi
echo "$(basename "$deb"): $(echo "$files" | wc -l) files; Depends: $depends"
echo "lintian on $(basename "$changes"), its .dsc and .debs: ${report:-no tags}"
