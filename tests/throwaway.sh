#!/bin/sh
# Makes the throwaway keys of the tests that sign, with no passphrase; the caller deletes them.
# Usage: throwaway.sh key NAME
#          makes an OpenPGP signing key for NAME in $GNUPGHOME and prints its fingerprint
#        throwaway.sh authority DIR [ISSUED]
#          makes a certificate authority and a code-signing certificate it issued: DIR/ca.pem (the
#          authority to verify against), DIR/signer.p12 (the certificate and its key) and
#          DIR/password (the PKCS#12 file's password, random), valid for a century from ISSUED (a
#          time as date -d reads it; by default 2020-01-01, so that they cover any release's
#          changelog date)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"

key() {
    gpg --batch --quiet --pinentry-mode loopback --passphrase '' \
        --quick-generate-key "$1 <release@pintaro.invalid>" ed25519 sign never 2>/dev/null
    fingerprint --list-secret-keys -- "$1"
}

authority() { # DIR [ISSUED]
    dir=$1
    issued=$(date -u -d "${2:-2020-01-01}" '+%Y-%m-%d %H:%M:%S')
    mkdir -p "$dir"
    openssl rand -hex 16 >"$dir/password"
    TZ=UTC faketime "$issued" openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/ca.key" \
        -out "$dir/ca.pem" -days 36500 -subj "/CN=Pintaro test authority" \
        -addext basicConstraints=critical,CA:TRUE \
        -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
    openssl req -newkey rsa:2048 -nodes -keyout "$dir/signer.key" -out "$dir/signer.csr" \
        -subj "/CN=Pintaro test signer" 2>/dev/null
    printf '%s\n' "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature" \
        "extendedKeyUsage=codeSigning" >"$dir/signer.ext"
    TZ=UTC faketime "$issued" openssl x509 -req -in "$dir/signer.csr" -CA "$dir/ca.pem" \
        -CAkey "$dir/ca.key" -CAcreateserial -days 36500 -extfile "$dir/signer.ext" \
        -out "$dir/signer.pem" 2>/dev/null
    openssl pkcs12 -export -inkey "$dir/signer.key" -in "$dir/signer.pem" -certfile "$dir/ca.pem" \
        -passout "file:$dir/password" -out "$dir/signer.p12"
    rm -f "$dir/ca.key" "$dir/signer.key" "$dir/signer.csr" "$dir/signer.ext" "$dir/ca.srl"
}

case ${1:-}:$# in
key:2) key "$2" ;;
authority:2) authority "$2" ;;
authority:3) authority "$2" "$3" ;;
*) usage "key NAME | authority DIR [ISSUED]" ;;
esac
