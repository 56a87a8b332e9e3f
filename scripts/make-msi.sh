#!/bin/sh
# Makes the Windows installer (an MSI, with Debian's wixl) of a built 64-bit game, the same bytes
# for the same inputs: its product code follows from the version, its package code from what it
# holds, and its dates are the release's (SOURCE_DATE_EPOCH, or else the changelog's).
# Usage: scripts/make-msi.sh BUILD_DIR VERSION OUT.msi
#   BUILD_DIR holds pintaro.exe with LICENSE and THIRD_PARTY_NOTICES.md beside it; VERSION has up
#   to four numbers, of which Windows Installer compares the first three.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
[ $# -eq 3 ] || usage BUILD_DIR VERSION OUT.msi
build=$1 version=$2 out=$3

# The name players see is the game's title, and the maker the one the exe's version record names.
name=$(sed -n 's/^inline constexpr std::string_view ApplicationTitle = "\(.*\)";$/\1/p' \
    "$root/game/form1_layout.h")
[ -n "$name" ] || fail "no ApplicationTitle in game/form1_layout.h"
maker=$(project_name PINTARO_MAKER)
epoch=$(release_epoch)

# A GUID made from a text's SHA-256, marked as a name-based one (RFC 4122 version 5 layout).
guid_of() {
    printf '%s' "$1" | sha256sum | sed -E \
        's/^(.{8})(.{4}).(.{3}).(.{3})(.{12}).*/\1-\2-5\3-8\4-\5/' | tr a-f A-F
}

stage=$(mktemp -d "${TMPDIR:-/tmp}/pintaro-msi.XXXXXX")
trap 'rm -rf "$stage"' EXIT
cp "$build/pintaro.exe" "$stage/pintaro.exe"
# Windows opens a .txt with a double click; a file with no extension it asks about.
cp "$build/LICENSE" "$stage/LICENSE.txt"
cp "$build/THIRD_PARTY_NOTICES.md" "$stage/THIRD_PARTY_NOTICES.md"
cp "$root/resources/pintaro.ico" "$stage/pintaro.ico"
# The cabinet inside keeps each file's time, in local time.
chmod 644 "$stage"/*
touch -d "@$epoch" "$stage"/*
export TZ=UTC

product_code=$(guid_of "$name product $version")
contents=$(cd "$stage" && sha256sum pintaro.exe LICENSE.txt THIRD_PARTY_NOTICES.md pintaro.ico)
package_code=$(guid_of "$name package $version $contents $(sha256sum <"$root/resources/pintaro.wxs")")

# wixl stamps the package with the time it runs (frozen here at the changelog's) and with a random
# package code, replaced below by the one made above.
# wixl finds its sources only by paths relative to where it runs.
(cd "$stage" && faketime -f "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" wixl --arch x64 \
    -D Name="$name" -D Manufacturer="$maker" -D Version="$version" \
    -D ProductCode="$product_code" -D SourceDir=. -D IconFile=pintaro.ico \
    -o pintaro.msi "$root/resources/pintaro.wxs")
# What wixl cannot write, set in its tables: HKMU's root (-1: HKCU for one user, HKLM for all;
# wixl writes 4, which is no root at all); the condition that keeps the per-user programs
# folder's component out of an install for all users; and the older version removed right after
# InstallValidate, before the new one registers, as WiX does by default (wixl removes it at the
# end, which under Wine takes the new version's upgrade code with it, so that an older installer
# no longer sees the newer version and installs over it).
msibuild "$stage/pintaro.msi" -q "UPDATE Registry SET Root = -1 WHERE Root = 4" \
    -q "UPDATE Component SET Condition = 'ALLUSERS<>1' WHERE Component = 'UserProgramsFolder'" \
    -q "UPDATE InstallExecuteSequence SET Sequence = 1401 WHERE Action = 'RemoveExistingProducts'"
random_code=$(msiinfo suminfo "$stage/pintaro.msi" | sed -n 's/^Revision number (UUID): //p')
case $random_code in
"{"????????-????-????-????-????????????"}") ;;
*) fail "no package code in the installer's summary: '$random_code'" ;;
esac
count=$(grep -o -a -F -- "$random_code" "$stage/pintaro.msi" | wc -l)
[ "$count" = 1 ] ||
    fail "the package code $random_code shows $count times in the installer, not once"
RANDOM_CODE=$random_code PACKAGE_CODE="{$package_code}" \
    perl -0777 -pi -e 's/\Q$ENV{RANDOM_CODE}\E/$ENV{PACKAGE_CODE}/' "$stage/pintaro.msi"
[ "$(msiinfo suminfo "$stage/pintaro.msi" | sed -n 's/^Revision number (UUID): //p')" = "{$package_code}" ] ||
    fail "the package code could not be set"
mv "$stage/pintaro.msi" "$out"
