#!/bin/sh
# The Windows installer under Wine, made as a release makes it and signed as a release signs it
# (with a throwaway authority): installed silently in a fresh prefix, played from the Start-menu
# shortcut, upgraded in place to the next version of the program, refused a downgrade, then
# uninstalled, leaving no file, folder, shortcut or registry key behind. For the user who
# installs it (the default), or for every user of the machine (as an administrator asks for it).
# Usage: installer_test.sh user|machine BUILD_DIR VERSION NEXT_DIR NEXT_VERSION DRIVER.exe PREFIX
#   BUILD_DIR and NEXT_DIR each hold a built pintaro.exe with its licence and notices, the second
#   with a higher version record; DRIVER is win32_installed_game.exe.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
scope=$1 build=$2 version=$3 next_build=$4 next_version=$5 driver=$6
. "$here/wine_env.sh"
use_wine_prefix "$7"
work=$WINEPREFIX.work
fail_subject="${0##*/} ($scope)"

# Where each install puts the program and its shortcut, the hive of its keys and entry, and what
# msiexec is told (the administrator's command of docs/install.md).
case $scope in
user)
    program_folder='users/[^/]*/AppData/Local/Programs/Pintaro'
    start_menu='users/[^/]*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs'
    hive=HKCU hive_name=HKEY_CURRENT_USER
    set --
    ;;
machine)
    program_folder='Program Files/Pintaro'
    start_menu='ProgramData/Microsoft/Windows/Start Menu/Programs'
    hive=HKLM hive_name=HKEY_LOCAL_MACHINE
    set -- ALLUSERS=1 'MSIINSTALLPERUSER=""'
    ;;
*) fail "the scope is user or machine, not $scope" ;;
esac

rm -rf "$work"
mkdir -p "$work"
trap 'wineserver -k >/dev/null 2>&1 </dev/null || true; rm -rf "$work/keys"' EXIT

# Each version as a release makes it: the exe signed, the installer made from it, then signed.
sh "$root/tests/throwaway.sh" authority "$work/keys"
export PINTARO_AUTHENTICODE_PKCS12="$work/keys/signer.p12"
export PINTARO_AUTHENTICODE_PASSWORD_FILE="$work/keys/password"
SOURCE_DATE_EPOCH=$(release_epoch)
export SOURCE_DATE_EPOCH
release() { # BUILD_DIR VERSION NAME
    mkdir "$work/$3"
    cp "$1/pintaro.exe" "$1/LICENSE" "$1/THIRD_PARTY_NOTICES.md" "$work/$3/"
    sh "$root/scripts/authenticode.sh" sign "$work/$3/pintaro.exe" "$work/$3/exe.authenticode"
    sh "$root/scripts/make-msi.sh" "$work/$3" "$2" "$work/$3.msi"
    sh "$root/scripts/authenticode.sh" sign "$work/$3.msi" "$work/$3.msi.authenticode"
    osslsigncode verify -CAfile "$work/keys/ca.pem" -in "$work/$3.msi" >"$work/verify.log" 2>&1 ||
        fail "$3.msi ($2) does not verify against the test authority; see $work/verify.log"
}
release "$build" "$version" older
release "$next_build" "$next_version" newer
! cmp -s "$work/older/pintaro.exe" "$work/newer/pintaro.exe" ||
    fail "the programs of $version and $next_version are the same bytes"

wineserver -k >/dev/null 2>&1 </dev/null || true
rm -rf "$WINEPREFIX"
sh "$here/wine_prefix.sh" "$WINEPREFIX"

# What stays that is not the game's: Windows Installer's own cache folders and the empty keys of
# its indexes (the machine's, and after a per-user install the user's, under Wine's one user's
# SID), which every Windows has and Wine makes at the first install; Wine's own settings and the
# display devices Wine registers when the first window opens.
cat >"$work/system.keys" <<'KEYS'
[HKEY_CURRENT_USER\Software\Microsoft\Installer]
[HKEY_CURRENT_USER\Software\Microsoft\Installer\Features]
[HKEY_CURRENT_USER\Software\Microsoft\Installer\Products]
[HKEY_CURRENT_USER\Software\Microsoft\Installer\UpgradeCodes]
[HKEY_LOCAL_MACHINE\Software\Classes\Installer]
[HKEY_LOCAL_MACHINE\Software\Classes\Installer\Features]
[HKEY_LOCAL_MACHINE\Software\Classes\Installer\Products]
[HKEY_LOCAL_MACHINE\Software\Classes\Installer\UpgradeCodes]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UpgradeCodes]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18\Components]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18\Products]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-21-0-0-0-1000]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-21-0-0-0-1000\Components]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-21-0-0-0-1000\Products]
KEYS

# Every file and folder of the prefix's drive, every registry key and every line that names the
# game, but for the above; reg writes UTF-16.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . ! -path ./windows/Installer \
        ! -path './users/*/AppData/Roaming/Microsoft/Installer' | LC_ALL=C sort) >"$work/$1.files"
    for h in HKCU HKLM; do
        wine reg export "$h" "$(winepath -w "$work/$1.$h.reg")" /y >/dev/null 2>&1 </dev/null ||
            fail "reg export $h failed"
        iconv -f UTF-16LE -t UTF-8 "$work/$1.$h.reg" | tr -d '\r' |
            grep -i -e '^\[' -e pintaro |
            grep -v -e '^\[HKEY_CURRENT_USER\\Software\\Wine[]\\]' \
                -e '^\[HKEY_LOCAL_MACHINE\\System[]\\]' -e '^\[HKEY_LOCAL_MACHINE\\Hardware[]\\]' |
            grep -v -x -F -f "$work/system.keys" >"$work/$1.$h.keys" || true
        [ "$(wc -l <"$work/$1.$h.keys")" -gt 10 ] || fail "no registry keys read from $h"
    done
}
# Fails naming what differs between two snapshots, in the files and both hives or in the parts named.
same_as() { # BEFORE AFTER MESSAGE [PART...]
    before=$1 after=$2 message=$3
    shift 3
    [ $# -gt 0 ] || set -- files HKCU.keys HKLM.keys
    for what in "$@"; do
        if ! cmp -s "$work/$before.$what" "$work/$after.$what"; then
            diff "$work/$before.$what" "$work/$after.$what" | head -n 20 >&2
            fail "$message (the above, in $what; < $before, > $after)"
        fi
    done
}
# msiexec's own log, in UTF-16 or 8 bits as Wine writes it, as UTF-8 text.
msi_log() {
    if [ "$(head -c 2 "$work/msiexec.log" | od -An -tx1 | tr -d ' ')" = fffe ]; then
        iconv -f UTF-16LE -t UTF-8 "$work/msiexec.log"
    else
        iconv -f CP1252 -t UTF-8 "$work/msiexec.log"
    fi | tr -d '\r'
}
msiexec() { # /i|/x MSI [PROPERTY=VALUE...]: true when msiexec succeeded
    action=$1 package=$2
    shift 2
    rm -f "$work/msiexec.log"
    wine msiexec "$action" "$(winepath -w "$package")" /qn "$@" \
        /l*v "$(winepath -w "$work/msiexec.log")" >/dev/null 2>&1 </dev/null
}
installer() {
    msiexec "$@" || fail "msiexec $1 $(basename "$2") failed; see $work/msiexec.log"
}
# The new files since the first snapshot.
added() {
    (cd "$WINEPREFIX/drive_c" && find . -type f | LC_ALL=C sort) | comm -13 "$work/clean.files" -
}
play() { # VERSION NAME: plays the installed version from its shortcut
    shortcuts=$(added | grep "^\./$start_menu/[^/]*\.lnk\$" || true)
    [ "$(printf '%s\n' "$shortcuts" | grep -c .)" = 1 ] ||
        fail "$1: expected one new shortcut in $start_menu, found: $(added | grep '\.lnk$')"
    echo "$1: shortcut $shortcuts"
    wine "$driver" "$(winepath -w "$WINEPREFIX/drive_c/$shortcuts")" "$1" >"$work/driver.log" \
        2>&1 </dev/null || {
        cat "$work/driver.log"
        fail "the game from the shortcut of version $1"
    }
    cat "$work/driver.log"
    # Wine writes even a per-user product's entry under HKLM, as Windows does only for all users.
    [ "$scope" = user ] || grep -q "^installed app: HKLM\\\\" "$work/driver.log" ||
        fail "$1: the entry among the installed apps is not under HKLM"
    icon=$(winepath -u "$(sed -n 's/^shortcut icon: //p' "$work/driver.log" | tr -d '\r')")
    cmp -s "$icon" "$root/resources/pintaro.ico" ||
        fail "$1: the shortcut's icon $icon is not the game's resources/pintaro.ico"
    program=$(added | grep "^\./$program_folder/pintaro\.exe\$" || true)
    [ -n "$program" ] || fail "$1: no pintaro.exe in $program_folder among the new files: $(added)"
    cmp -s "$WINEPREFIX/drive_c/$program" "$work/$2/pintaro.exe" ||
        fail "$1: the installed $program is not the exe of $1 ($work/$2/pintaro.exe)"
    osslsigncode verify -CAfile "$work/keys/ca.pem" -in "$WINEPREFIX/drive_c/$program" \
        >"$work/verify.log" 2>&1 || fail "$1: the installed $program does not verify; see $work/verify.log"
}

snapshot clean
installer /i "$work/older.msi" "$@"
play "$version" older
installer /i "$work/newer.msi" "$@"
play "$next_version" newer
snapshot upgraded
grep -q -i -x "\[$hive_name\\\\Software\\\\Pintaro\]" "$work/upgraded.$hive.keys" ||
    fail "the install for the $scope wrote no $hive\\Software\\Pintaro"
# For all users, nothing in the administrator's own hive.
[ "$scope" = user ] || same_as clean upgraded "the install for all users wrote into HKCU" HKCU.keys

# The older installer over the newer program stops with its message and changes nothing. Wine's
# log leaves out the text a failed launch condition shows: the log says which condition stopped
# the install, with the newer version found, and the installer's own table holds its text.
message="Une version plus récente de Pintaro est déjà installée."
if msiexec /i "$work/older.msi" "$@"; then
    fail "the installer of $version over $next_version succeeded"
fi
property() { # MSI NAME
    msiinfo export "$1" Property | awk -F '\t' -v name="$2" '$1 == name { print $2 }' | tr -d '\r'
}
newer_code=$(property "$work/newer.msi" ProductCode)
msi_log | grep -q -x -F "Property(S): WIX_DOWNGRADE_DETECTED = $newer_code" ||
    fail "the installer of $version did not find $next_version ($newer_code) newer; see $work/msiexec.log"
msi_log | grep -q ': LaunchConditions\. Return value [^1]' ||
    fail "the installer of $version over $next_version did not stop at its launch conditions; see $work/msiexec.log"
msiinfo export "$work/older.msi" LaunchCondition | tr -d '\r' |
    grep -q -x -F "NOT WIX_DOWNGRADE_DETECTED$(printf '\t')$message" ||
    fail "older.msi ($version) does not stop a downgrade with '$message': $(msiinfo export "$work/older.msi" LaunchCondition | tail -n +4)"
snapshot refused
same_as upgraded refused "the refused downgrade to $version changed"
play "$next_version" newer

installer /x "$work/newer.msi" "$@"
snapshot removed
same_as clean removed "uninstalling $next_version left something behind"
echo "for the $scope: installed $version, upgraded to $next_version in place, refused $version over it, uninstalled with nothing left"
rm -rf "$work"
