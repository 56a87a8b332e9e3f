#!/bin/sh
# The Windows installer under Wine, in a fresh prefix of its own: made as a release makes it,
# installed silently, the game played from the Start-menu shortcut, a higher version installed over
# it in place, then uninstalled, leaving no file, folder, shortcut or registry key behind.
# Usage: installer_test.sh BUILD_DIR VERSION DRIVER.exe PREFIX
#   BUILD_DIR holds the built pintaro.exe with its licence and notices; DRIVER is
#   win32_installed_game.exe.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$1 version=$2 driver=$3
. "$here/wine_env.sh"
use_wine_prefix "$4"
work=$WINEPREFIX.work

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A version the installer takes for newer: Windows Installer compares the first three numbers.
higher=$(echo "$version" | awk -F. '{ printf "%d.%d.%d.%d", $1, $2, $3 + 1, $4 }')
rm -rf "$work"
mkdir -p "$work"
sh "$root/scripts/make-msi.sh" "$build" "$version" "$work/older.msi"
sh "$root/scripts/make-msi.sh" "$build" "$higher" "$work/newer.msi"

wineserver -k >/dev/null 2>&1 </dev/null || true
rm -rf "$WINEPREFIX"
trap 'wineserver -k >/dev/null 2>&1 </dev/null || true' EXIT
sh "$here/wine_prefix.sh" "$WINEPREFIX"

# What stays that is not the game's: Windows Installer's own cache folder and the empty keys of its
# index, which every Windows has and Wine makes at the first install; Wine's own settings and the
# display devices Wine registers when the first window opens.
cat >"$work/system.keys" <<'KEYS'
[HKEY_LOCAL_MACHINE\Software\Classes\Installer]
[HKEY_LOCAL_MACHINE\Software\Classes\Installer\Features]
[HKEY_LOCAL_MACHINE\Software\Classes\Installer\Products]
[HKEY_LOCAL_MACHINE\Software\Classes\Installer\UpgradeCodes]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UpgradeCodes]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18\Components]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18\Products]
KEYS

# Every file and folder of the prefix's drive, every registry key and every line that names the
# game, but for the above; reg writes UTF-16.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . ! -path ./windows/Installer | LC_ALL=C sort) >"$work/$1.files"
    for hive in HKCU HKLM; do
        wine reg export "$hive" "$(winepath -w "$work/$1.$hive.reg")" /y >/dev/null 2>&1 </dev/null ||
            fail "reg export $hive failed"
        iconv -f UTF-16LE -t UTF-8 "$work/$1.$hive.reg" | tr -d '\r' |
            grep -i -e '^\[' -e pintaro |
            grep -v -e '^\[HKEY_CURRENT_USER\\Software\\Wine[]\\]' \
                -e '^\[HKEY_LOCAL_MACHINE\\System[]\\]' -e '^\[HKEY_LOCAL_MACHINE\\Hardware[]\\]' |
            grep -v -x -F -f "$work/system.keys" >"$work/$1.$hive.keys" || true
        [ "$(wc -l <"$work/$1.$hive.keys")" -gt 10 ] || fail "no registry keys read from $hive"
    done
}
installer() {
    wine msiexec "$1" "$(winepath -w "$2")" /qn >>"$work/msiexec.log" 2>&1 </dev/null ||
        fail "msiexec $1 $(basename "$2") failed; see $work/msiexec.log"
}
# The new files since the first snapshot.
added() {
    (cd "$WINEPREFIX/drive_c" && find . -type f | LC_ALL=C sort) | comm -13 "$work/clean.files" -
}
play() {
    shortcuts=$(added | grep '/Start Menu/Programs/.*\.lnk$' || true)
    [ "$(printf '%s\n' "$shortcuts" | grep -c .)" = 1 ] ||
        fail "expected one new Start-menu shortcut, found: $shortcuts"
    echo "$1: shortcut $shortcuts"
    wine "$driver" "$(winepath -w "$WINEPREFIX/drive_c/$shortcuts")" "$1" >"$work/driver.log" \
        2>&1 </dev/null || {
        cat "$work/driver.log"
        fail "the game from the shortcut of version $1"
    }
    cat "$work/driver.log"
    icon=$(winepath -u "$(sed -n 's/^shortcut icon: //p' "$work/driver.log" | tr -d '\r')")
    cmp -s "$icon" "$root/resources/pintaro.ico" ||
        fail "the shortcut's icon $icon is not the game's resources/pintaro.ico"
    # Per user: the program lands in the user's own programs folder.
    program=$(added | grep '/AppData/Local/Programs/[^/]*/pintaro\.exe$' || true)
    [ -n "$program" ] || fail "no pintaro.exe under the user's AppData/Local/Programs: $(added)"
    cmp -s "$WINEPREFIX/drive_c/$program" "$build/pintaro.exe" ||
        fail "the installed $program is not the built exe"
}

snapshot clean
installer /i "$work/older.msi"
play "$version"
installer /i "$work/newer.msi"
play "$higher"
installer /x "$work/newer.msi"
snapshot removed
for what in files HKCU.keys HKLM.keys; do
    if ! cmp -s "$work/clean.$what" "$work/removed.$what"; then
        diff "$work/clean.$what" "$work/removed.$what" | head -n 20 >&2
        fail "uninstalling left the above behind ($what; < before install, > after uninstall)"
    fi
done
echo "installed $version, upgraded to $higher in place, uninstalled with nothing left"
rm -rf "$work"
