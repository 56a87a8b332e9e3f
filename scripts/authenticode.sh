#!/bin/sh
# Authenticode for the Windows files of a release, with osslsigncode: signs a file with its maker's
# code-signing certificate, or attaches a published signature to the same file built again
# unsigned, which gives the signed bytes back.
# Usage: scripts/authenticode.sh sign FILE SIGNATURE
#          signs FILE in place with SHA-256 and writes its signature alone to SIGNATURE, with the
#          certificate and key of the PKCS#12 file PINTARO_AUTHENTICODE_PKCS12 (its password in the
#          file PINTARO_AUTHENTICODE_PASSWORD_FILE), dated SOURCE_DATE_EPOCH so that the same
#          inputs give the same bytes, and timestamped by the RFC 3161 server
#          PINTARO_TIMESTAMP_URL if one is named
#        scripts/authenticode.sh attach SIGNATURE FILE
#          attaches SIGNATURE to the unsigned FILE in place, and stops if it is not that file's
#        scripts/authenticode.sh pkcs7 SIGNATURE
#          prints the PKCS#7 signature (DER) that SIGNATURE holds, in whichever form this or
#          another version of osslsigncode extract-signature wrote it
#        scripts/authenticode.sh tool
#          prints the signing tool and its version, which decides the signed bytes
#        scripts/authenticode.sh same-tool TOOL_FILE
#          stops, with one line naming the version needed, unless the signing tool here is the one
#          TOOL_FILE names (as a release records it in authenticode-tool.txt)
set -eu

fail() {
    echo "authenticode.sh: $*" >&2
    exit 1
}

# Runs osslsigncode quietly, showing what it said only when it fails.
run() {
    said=$(osslsigncode "$@" 2>&1) || fail "osslsigncode $1 failed: $said"
}

sign() {
    if [ -z "${PINTARO_AUTHENTICODE_PKCS12:-}" ] || [ -z "${PINTARO_AUTHENTICODE_PASSWORD_FILE:-}" ]; then
        fail "signing needs PINTARO_AUTHENTICODE_PKCS12 and PINTARO_AUTHENTICODE_PASSWORD_FILE"
    fi
    [ -n "${SOURCE_DATE_EPOCH:-}" ] || fail "signing needs SOURCE_DATE_EPOCH for the signing time"
    file=$1 signature=$2
    set -- -pkcs12 "$PINTARO_AUTHENTICODE_PKCS12" -readpass "$PINTARO_AUTHENTICODE_PASSWORD_FILE" \
        -h sha256 -time "$SOURCE_DATE_EPOCH"
    [ -z "${PINTARO_TIMESTAMP_URL:-}" ] || set -- "$@" -ts "$PINTARO_TIMESTAMP_URL"
    rm -f "$file.signed" "$signature"
    run sign "$@" -in "$file" -out "$file.signed"
    mv "$file.signed" "$file"
    run extract-signature -in "$file" -out "$signature"
}

# extract-signature writes a program's signature as the bare PKCS#7 (osslsigncode 2.9) or as its
# entry in the program's certificate table (2.5): an 8-byte WIN_CERTIFICATE header (its length,
# revision 2.0, type 2 for PKCS#7 signed data) before the PKCS#7, padded to 8 bytes. Each version
# attaches only what it wrote, so the file stays as it is; this reads either.
pkcs7() { # SIGNATURE
    size=$(wc -c <"$1") || fail "cannot read $1"
    # shellcheck disable=SC2046 # one word per byte
    set -- "$1" $(od -An -tu1 -N 8 "$1")
    if [ $# = 9 ] && [ "$6 $7 $8 $9" = "0 2 2 0" ] &&
        [ $(($2 + $3 * 256 + $4 * 65536 + $5 * 16777216)) = "$size" ]; then
        tail -c +9 "$1"
    else
        cat "$1"
    fi | openssl pkcs7 -inform DER -outform DER 2>/dev/null ||
        fail "$1 is not a signature as osslsigncode extract-signature writes one"
}

# osslsigncode checks an attached signature against the file and its certificates against trusted
# authorities. Attaching only rebuilds the published bytes (whom to trust is for the one who checks
# the release to say): the authorities are the system's and those the signature carries, and the
# time is the signing time, so that a certificate since expired still serves.
attach() {
    signature=$1 file=$2
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/pintaro-attach.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    pkcs7 "$signature" >"$scratch/signature.der"
    cat /etc/ssl/certs/ca-certificates.crt >"$scratch/anchors.pem" 2>/dev/null || true
    openssl pkcs7 -inform DER -in "$scratch/signature.der" -print_certs >>"$scratch/anchors.pem"
    set -- -CAfile "$scratch/anchors.pem"
    [ -z "${SOURCE_DATE_EPOCH:-}" ] || set -- "$@" -time "$SOURCE_DATE_EPOCH"
    rm -f "$file.signed"
    run attach-signature "$@" -sigin "$signature" -in "$file" -out "$file.signed"
    mv "$file.signed" "$file"
}

tool() {
    osslsigncode --version | sed -n '1s/,.*//p'
}

same_tool() {
    needed=$(cat "$1") || fail "cannot read $1"
    [ "$(tool)" = "$needed" ] ||
        fail "the signatures were made by $needed; attaching them needs that version, not $(tool) (Debian 12 has osslsigncode 2.5, its backports 2.9)"
}

usage() {
    echo "usage: $0 sign FILE SIGNATURE | attach SIGNATURE FILE | pkcs7 SIGNATURE | tool |" \
        "same-tool TOOL_FILE" >&2
    exit 2
}
case ${1:-}:$# in
sign:3) sign "$2" "$3" ;;
attach:3) attach "$2" "$3" ;;
pkcs7:2) pkcs7 "$2" ;;
tool:1) tool ;;
same-tool:2) same_tool "$2" ;;
*) usage ;;
esac
