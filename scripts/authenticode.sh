#!/bin/sh
# Authenticode for the Windows files of a release, with osslsigncode: signs a file with its maker's
# code-signing certificate, or attaches a published signature to the same file built again
# unsigned, which gives the signed bytes back.
# Usage: scripts/authenticode.sh sign FILE SIGNATURE
#          signs FILE in place with SHA-256 and writes its signature alone to SIGNATURE, with the
#          certificate and key of the PKCS#12 file PINTARO_AUTHENTICODE_PKCS12 (its password in the
#          file PINTARO_AUTHENTICODE_PASSWORD_FILE), dated as signing-time prints so that the same
#          inputs give the same bytes, and timestamped by the RFC 3161 server
#          PINTARO_TIMESTAMP_URL if one is named
#        scripts/authenticode.sh signing-time
#          prints the signing time: SOURCE_DATE_EPOCH, or the day the certificate (or another of
#          its chain) was issued if that is later; stops, naming both dates, if it expired first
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
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"

# Runs osslsigncode quietly, showing what it said only when it fails.
run() {
    said=$(osslsigncode "$@" 2>&1) || fail "osslsigncode $1 failed: $said"
}

# The dates (Not Before or Not After) of every certificate in a PEM file, in seconds since the
# epoch, one a line.
certificate_dates() { # "Not Before"|"Not After" CERTIFICATES.pem
    openssl crl2pkcs7 -nocrl -certfile "$2" | openssl pkcs7 -print_certs -text -noout |
        sed -n "s/^ *$1 *: //p" | while read -r day; do date -u -d "$day" +%s; done
}

# A time in seconds since the epoch, as a date a person reads.
day() {
    date -u -d "@$1" '+%Y-%m-%d %H:%M:%S UTC'
}

# The signing time is part of the signed bytes, and every certificate of the chain must be valid
# then: the changelog's date, or the day the last of them was issued if that is later (as a new
# certificate is for a release whose changelog was written before it).
signing_time() {
    if [ -z "${PINTARO_AUTHENTICODE_PKCS12:-}" ] || [ -z "${PINTARO_AUTHENTICODE_PASSWORD_FILE:-}" ]; then
        fail "signing needs PINTARO_AUTHENTICODE_PKCS12 and PINTARO_AUTHENTICODE_PASSWORD_FILE"
    fi
    [ -n "${SOURCE_DATE_EPOCH:-}" ] || fail "signing needs SOURCE_DATE_EPOCH for the signing time"
    chain=$(mktemp "${TMPDIR:-/tmp}/pintaro-chain.XXXXXX")
    trap 'rm -f "$chain"' EXIT
    openssl pkcs12 -in "$PINTARO_AUTHENTICODE_PKCS12" -passin "file:$PINTARO_AUTHENTICODE_PASSWORD_FILE" \
        -nokeys -out "$chain" 2>/dev/null ||
        fail "cannot read the certificates of $PINTARO_AUTHENTICODE_PKCS12 with the password in $PINTARO_AUTHENTICODE_PASSWORD_FILE"
    first=$(certificate_dates "Not Before" "$chain" | sort -n | tail -n 1)
    last=$(certificate_dates "Not After" "$chain" | sort -n | head -n 1)
    rm -f "$chain"
    [ -n "$first" ] || fail "no certificate in $PINTARO_AUTHENTICODE_PKCS12"
    when=$SOURCE_DATE_EPOCH
    [ "$first" -le "$when" ] || when=$first
    [ "$when" -le "$last" ] ||
        fail "the code-signing certificate expired on $(day "$last"), before the changelog's date $(day "$SOURCE_DATE_EPOCH")"
    echo "$when"
}

sign() {
    when=$(signing_time)
    file=$1 signature=$2
    set -- -pkcs12 "$PINTARO_AUTHENTICODE_PKCS12" -readpass "$PINTARO_AUTHENTICODE_PASSWORD_FILE" \
        -h sha256 -time "$when"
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

# The signingTime the signature carries, in seconds since the epoch; none if it carries none.
carried_signing_time() { # PKCS7.der
    # A UTCTIME (YYMMDDhhmmssZ, this century's) or, from 2050, a GENERALIZEDTIME (YYYYMMDDhhmmssZ).
    digits=$(openssl asn1parse -inform DER -in "$1" |
        sed -n '/:signingTime$/ { n; n; s/.*TIME *:\([0-9]*\)Z$/\1/p; q; }')
    [ ${#digits} != 12 ] || digits=20$digits
    [ -z "$digits" ] ||
        date -u -d "$(echo "$digits" | sed 's/^\(....\)\(..\)\(..\)\(..\)\(..\)\(..\)$/\1-\2-\3 \4:\5:\6/')" +%s
}

# osslsigncode checks an attached signature against the file and its certificates against trusted
# authorities. Attaching only rebuilds the published bytes (whom to trust is for the one who checks
# the release to say): the authorities are the system's and those the signature carries, and the
# time is the one the signature carries, so that a certificate since expired, or issued after the
# changelog's date, still serves.
attach() {
    signature=$1 file=$2
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/pintaro-attach.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    pkcs7 "$signature" >"$scratch/signature.der"
    cat /etc/ssl/certs/ca-certificates.crt >"$scratch/anchors.pem" 2>/dev/null || true
    openssl pkcs7 -inform DER -in "$scratch/signature.der" -print_certs >>"$scratch/anchors.pem"
    set -- -CAfile "$scratch/anchors.pem"
    when=$(carried_signing_time "$scratch/signature.der")
    [ -z "$when" ] || set -- "$@" -time "$when"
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
signing-time:1) signing_time ;;
attach:3) attach "$2" "$3" ;;
pkcs7:2) pkcs7 "$2" ;;
tool:1) tool ;;
same-tool:2) same_tool "$2" ;;
*) usage "sign FILE SIGNATURE | signing-time | attach SIGNATURE FILE | pkcs7 SIGNATURE | tool |" \
    "same-tool TOOL_FILE" ;;
esac
