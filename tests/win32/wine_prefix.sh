#!/bin/sh
# Makes the Wine prefix the Windows tests run in, under the build folder, once; its settings are
# written again on every call. Usage: wine_prefix.sh PREFIX [null|x11 [DPI]]
# With "null" (the default) the prefix has no display (Wine's null graphics driver); with "x11",
# it draws on the X display in DISPLAY, with no window manager needed. DPI is the display's
# density, 96 unless given.
set -eu
prefix=$1
display=${2:-null}
dpi=${3:-96}

. "$(dirname "$0")/wine_env.sh"
use_wine_prefix "$prefix"

log="$prefix.log"
mkdir -p "$(dirname "$prefix")"
: >"$log"
# Every process Wine starts here writes to the log, never to the caller's output: a service that
# held ctest's pipe open would keep ctest waiting after the tests are done.
if [ ! -f "$prefix/system.reg" ]; then
    wineserver -k >>"$log" 2>&1 </dev/null || true
    rm -rf "$prefix"
    wine wineboot --init >>"$log" 2>&1 </dev/null
fi

settings=$(mktemp "$prefix.XXXXXX.reg")
trap 'rm -f "$settings"' EXIT
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    # The window was designed with two Windows fonts; these free ones stand in for them.
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    printf '"Comic Sans MS"="Comic Neue"\r\n"Arial"="Liberation Sans"\r\n\r\n'
    # The display's density, where Wine's system and its fonts read it.
    printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n\r\n' "$dpi"
    printf '[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]\r\n'
    printf '"LogPixels"=dword:%08x\r\n\r\n' "$dpi"
    if [ "$display" = x11 ]; then
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Graphics"=-\r\n\r\n'
        # Without a window manager, Wine waits for one on every hide and close unless it places
        # its windows itself.
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n'
    else
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Graphics"="null"\r\n\r\n'
    fi
} >"$settings"
wine regedit /S "$(winepath -w "$settings" 2>>"$log")" >>"$log" 2>&1 </dev/null
if [ "$display" = x11 ]; then
    # Its Wine starts with each run, on that run's display: a desktop process started now, with no
    # display, would stay behind and serve the runs with none.
    wineserver -k >>"$log" 2>&1 </dev/null || true
    exit 0
fi
# The server and its services keep running for the tests that follow, started here rather than by
# the first test; the fixture's cleanup stops them.
wineserver -k >>"$log" 2>&1 </dev/null || true
wineserver -p >>"$log" 2>&1 </dev/null
wine wineboot >>"$log" 2>&1 </dev/null
