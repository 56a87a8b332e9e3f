#!/bin/sh
# Authenticode as a release signs: the program and the installer made from the signed program,
# signed with a throwaway authority's code-signing certificate, one issued before the changelog's
# date and one issued after it (as a maker's new certificate is). Each signed file verifies
# against that authority and no longer after a one-byte change; signing again gives the same
# bytes; the signature alone, as this machine's osslsigncode writes it, attached to the unsigned
# file, gives the signed file back byte for byte, and is refused by that file with a byte
# changed; and attaching stops at once under another version of the signing tool.
# Usage: authenticode_test.sh WORK_DIR BUILD_DIR VERSION [EXE...]
#   BUILD_DIR holds pintaro.exe with its licence and notices; each further EXE (the 32-bit
#   program) is signed and checked the same way.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
work=$1 build=$2 version=$3
shift 3

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work/keys"' EXIT
SOURCE_DATE_EPOCH=$(release_epoch)
export SOURCE_DATE_EPOCH
authenticode() {
    sh "$root/scripts/authenticode.sh" "$@"
}

# The release's order, with the certificate of KEYS: the exe signed, the installer made from it,
# then signed; the further programs signed too. Sets names to the signed files' names.
release() { # KEYS
    export PINTARO_AUTHENTICODE_PKCS12="$1/signer.p12"
    export PINTARO_AUTHENTICODE_PASSWORD_FILE="$1/password"
    rm -rf "$work/unsigned" "$work/signed" "$work"/again-* "$work"/attached-* "$work"/changed-*
    mkdir "$work/unsigned" "$work/signed"
    cp "$build/pintaro.exe" "$build/LICENSE" "$build/THIRD_PARTY_NOTICES.md" "$work/signed/"
    cp "$build/pintaro.exe" "$work/unsigned/pintaro.exe"
    authenticode sign "$work/signed/pintaro.exe" "$work/signed/pintaro.exe.authenticode"
    sh "$root/scripts/make-msi.sh" "$work/signed" "$version" "$work/unsigned/pintaro.msi"
    cp "$work/unsigned/pintaro.msi" "$work/signed/pintaro.msi"
    authenticode sign "$work/signed/pintaro.msi" "$work/signed/pintaro.msi.authenticode"
    names="pintaro.exe pintaro.msi"
    for exe in $programs; do
        name=$(basename "$(dirname "$exe")")-$(basename "$exe")
        cp "$exe" "$work/unsigned/$name"
        cp "$exe" "$work/signed/$name"
        authenticode sign "$work/signed/$name" "$work/signed/$name.authenticode"
        names="$names $name"
    done
}
programs="$*"

# A copy of FILE with the byte at OFFSET changed, as OUT.
change_byte() { # FILE OFFSET OUT
    cp "$1" "$3"
    byte=$(od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' ')
    printf '%b' "\\0$(printf '%03o' $(((byte + 1) % 256)))" |
        dd of="$3" bs=1 seek="$2" count=1 conv=notrunc 2>/dev/null
    ! cmp -s "$1" "$3" || fail "could not change the byte at $2 of $3"
}

# A byte of what a signature covers: in the installer's cabinet, in the middle of a program.
covered_byte() { # FILE
    case $1 in
    *.msi) echo $(($(grep -a -b -o -m 1 MSCF "$1" | cut -d : -f 1) + 200)) ;;
    *) echo $(($(wc -c <"$1") / 2)) ;;
    esac
}

# A signed file and its signature as published, by a certificate issued on ISSUED.
check_signed() { # NAME ISSUED
    name=$1 case="$1 ($version, a certificate issued $2, the changelog dated $changelog_day)"
    signed=$work/signed/$name unsigned=$work/unsigned/$name
    osslsigncode verify -CAfile "$work/keys/ca.pem" -in "$signed" >"$work/verify.log" 2>&1 ||
        fail "$case: the signed file does not verify; see $work/verify.log"
    grep -q '^Message digest algorithm *: SHA256' "$work/verify.log" ||
        fail "$case: not signed with SHA-256: $(grep -m 1 'digest algorithm' "$work/verify.log")"
    offset=$(covered_byte "$signed")
    change_byte "$signed" "$offset" "$work/changed-$name"
    if osslsigncode verify -CAfile "$work/keys/ca.pem" -in "$work/changed-$name" >"$work/verify.log" 2>&1; then
        fail "$case: verified after its byte at $offset was changed"
    fi

    cp "$unsigned" "$work/again-$name"
    authenticode sign "$work/again-$name" "$work/again-$name.authenticode"
    cmp "$signed" "$work/again-$name" ||
        fail "$case: signed twice with the same key and time, the bytes differ"
    cp "$unsigned" "$work/attached-$name"
    authenticode attach "$signed.authenticode" "$work/attached-$name" ||
        fail "$case: its signature did not attach to the unsigned file"
    cmp "$signed" "$work/attached-$name" ||
        fail "$case: its signature attached to the unsigned file is not the signed file"
    change_byte "$unsigned" "$(covered_byte "$unsigned")" "$work/changed-unsigned-$name"
    if authenticode attach "$signed.authenticode" "$work/changed-unsigned-$name" 2>/dev/null; then
        fail "$case: its signature attached to the unsigned file with a byte changed"
    fi
    echo "$case: verifies, refuses a changed byte, signs the same twice, attaches to the same bytes"
}

changelog_day=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
issued_later=$(date -u -d "@$((SOURCE_DATE_EPOCH + 86400))" '+%Y-%m-%d %H:%M:%S')
for issued in 2020-01-01 "$issued_later"; do
    rm -rf "$work/keys"
    sh "$root/tests/throwaway.sh" authority "$work/keys" "$issued UTC"
    release "$work/keys"
    for name in $names; do
        check_signed "$name" "$issued"
    done
done

authenticode tool >"$work/tool.txt"
echo "osslsigncode 0.1" >"$work/other-tool.txt"
if authenticode same-tool "$work/other-tool.txt" 2>"$work/same-tool.log" ||
    [ "$(wc -l <"$work/same-tool.log")" != 1 ] ||
    ! grep -q 'osslsigncode 0.1' "$work/same-tool.log"; then
    fail "under $(cat "$work/tool.txt"), signatures of osslsigncode 0.1 did not stop with one line naming it: $(cat "$work/same-tool.log")"
fi
authenticode same-tool "$work/tool.txt"
echo "attaching stops under another signing tool: $(cat "$work/same-tool.log")"
rm -rf "$work"
