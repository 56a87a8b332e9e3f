#!/bin/sh
# Installs the built program into a scratch tree and checks it is ready for a desktop:
# usage: check_install.sh SOURCE_DIR BUILD_DIR APP_ID VERSION
set -eu
source=$1 build=$2 app_id=$3 version=$4
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cmake --install "$build" --prefix "$tree/usr" >/dev/null
field() { sed -n "s/^$1=//p" "$desktop"; }

desktop=$tree/usr/share/applications/$app_id.desktop
metainfo=$tree/usr/share/metainfo/$app_id.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry $desktop"
[ -f "$metainfo" ] || fail "no AppStream metadata $metainfo"

# Clean means not even a hint from either validator.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
report=$(appstreamcli validate-tree --no-net --pedantic --no-color "$tree/usr" 2>&1) ||
    fail "appstreamcli validate-tree: $report"
! printf '%s\n' "$report" | grep -Eq '^ *[EWIP]: ' || fail "appstreamcli validate-tree: $report"

# The entry must start the installed game by its full path, and show an icon that the theme can
# find.
exec=$(field Exec)
[ "$exec" = "$tree/usr/games/pintaro" ] || fail "Exec=$exec is not the game's installed path"
[ -x "$exec" ] || fail "Exec=$exec is not an installed program"
icon=$tree/usr/share/icons/hicolor/128x128/apps/$(field Icon).png
[ -f "$icon" ] || fail "Icon=$(field Icon) is not in the hicolor theme at 128x128"
# A PNG's IHDR chunk holds its width and height as big-endian 32-bit numbers at bytes 16 to 23.
size=$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')
[ "$size" = 0000008000000080 ] || fail "the theme icon is not 128x128 (IHDR size $size)"

grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version in the metadata"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $app_id.desktop"
grep -q "<binary>$(basename "$exec")</binary>" "$metainfo" ||
    fail "the metadata does not provide $(basename "$exec")"
# The screenshot the metadata shows is the one the repository keeps up to date.
screenshot=$(sed -n 's|.*<image>.*/\(docs/[^<]*\)</image>.*|\1|p' "$metainfo")
if [ -z "$screenshot" ] || [ ! -f "$source/$screenshot" ]; then
    fail "the metadata's screenshot is not a file of the repository: '$screenshot'"
fi
echo "installed tree of $app_id $version: clean"
