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
#        scripts/authenticode.sh tool
#          prints the signing tool and its version, which decides the signed bytes
#        scripts/authenticode.sh same-tool TOOL_FILE
#          stops, with one line naming the version needed, unless the signing tool here is the one
#          TOOL_FILE names (as a release records it in authenticode-tool.txt)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"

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

# osslsigncode checks an attached signature against the file and its certificates against trusted
# authorities. Attaching only rebuilds the published bytes (whom to trust is for the one who checks
# the release to say): the authorities are the system's and those the signature carries, and the
# time is the signing time, so that a certificate since expired still serves.
attach() {
    signature=$1 file=$2
    anchors=$(mktemp "${TMPDIR:-/tmp}/pintaro-anchors.XXXXXX")
    trap 'rm -f "$anchors"' EXIT
    cat /etc/ssl/certs/ca-certificates.crt >"$anchors" 2>/dev/null || true
    openssl pkcs7 -inform DER -in "$signature" -print_certs >>"$anchors" ||
        fail "$signature is not a signature as osslsigncode extract-signature writes one"
    set -- -CAfile "$anchors"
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

case ${1:-}:$# in
sign:3) sign "$2" "$3" ;;
attach:3) attach "$2" "$3" ;;
tool:1) tool ;;
same-tool:2) same_tool "$2" ;;
*) usage "sign FILE SIGNATURE | attach SIGNATURE FILE | tool | same-tool TOOL_FILE" ;;
esac
