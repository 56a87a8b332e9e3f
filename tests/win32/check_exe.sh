#!/bin/sh
# Checks a built Windows program without running it: its machine type, its resources (icon,
# manifest for its own architecture, French version record) and that it needs no DLL but the
# system's. Usage: check_exe.sh EXE amd64|x86 VERSION (the project's, as 1.1.0.0)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
# The tools' output is read in English whatever the caller's locale: objdump translates it.
export LC_ALL=C
exe=$1
arch=$2
version=$3
case $arch in
amd64) triple=x86_64-w64-mingw32 format=pei-x86-64 machine=i386:x86-64 ;;
x86) triple=i686-w64-mingw32 format=pei-i386 machine=i386 ;;
*) usage "EXE amd64|x86 VERSION" ;;
esac
# Each fault is named after the exe, and the check goes on to name them all.
fail_subject=$exe
has() {
    printf '%s\n' "$1" | grep -qF -- "$2"
}

# In UTC, so that a link time of zero reads the same in every time zone.
headers=$(TZ=UTC "$triple-objdump" -p -f "$exe")
resources=$("$triple-windres" --input "$exe" --output-format rc)

has "$headers" "file format $format" || fail_later "is not a $format executable"
has "$headers" "architecture: $machine," || fail_later "is not built for $machine"
has "$headers" "(Windows GUI)" || fail_later "is not a Windows GUI program"
# No link time in the header: two builds of the same sources are the same file.
printf '%s\n' "$headers" | grep -Eq '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$' ||
    fail_later "carries a link time: $(printf '%s\n' "$headers" | grep '^Time/Date')"

# Everything else (the C++ run-time, threads, libjpeg) is linked in.
for dll in $(printf '%s\n' "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z'); do
    case $dll in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | advapi32.dll | msvcrt.dll) ;;
    *) fail_later "imports $dll, which is not part of Windows" ;;
    esac
done
for dll in "$(dirname "$exe")"/*.dll; do
    [ -e "$dll" ] && fail_later "has a DLL beside it: $dll"
done

has "$resources" '"MAINICON" 14 /* RT_GROUP_ICON */' || fail_later "has no MAINICON"
has "$resources" '1 24 /* RT_MANIFEST */' || fail_later "has no manifest"
manifest_arch=$(printf '%s\n' "$resources" | grep -o 'processorArchitecture=""[a-z0-9]*""' | sort -u)
[ "$manifest_arch" = "processorArchitecture=\"\"$arch\"\"" ] ||
    fail_later "manifest names $manifest_arch, not $arch alone"
has "$resources" 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""' ||
    fail_later "manifest does not ask for the styled common controls"
# Sharp at any display scale: per-monitor aware, version 2 where Windows has it.
has "$resources" '>true/pm</dpiAware>' ||
    fail_later "manifest does not declare per-monitor DPI awareness"
has "$resources" '>PerMonitorV2, PerMonitor</dpiAwareness>' ||
    fail_later "manifest does not declare per-monitor DPI awareness version 2"
has "$resources" 'BLOCK "040C04E4"' || fail_later "has no French version record"
# The file carries the project's version; the product still calls itself its major release.
has "$resources" "FILEVERSION $(echo "$version" | sed 's/\./, /g')" ||
    fail_later "has no file version $version"
has "$resources" "VALUE \"FileVersion\", \"$version\"" || fail_later "has no FileVersion $version"
product=${version%%.*}.0.0.0
has "$resources" "VALUE \"ProductVersion\", \"$product\"" ||
    fail_later "has no ProductVersion $product"

stop_if_failed
echo "$exe: $format, no link time, system DLLs only, MAINICON, $arch manifest (per-monitor DPI v2), French version record"
