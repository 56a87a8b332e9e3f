#!/bin/sh
# Makes a throwaway OpenPGP signing key with no passphrase in $GNUPGHOME, for the tests that sign
# releases, and prints its fingerprint. The caller deletes GNUPGHOME.
# Usage: throwaway_key.sh NAME
set -eu
gpg --batch --quiet --pinentry-mode loopback --passphrase '' \
    --quick-generate-key "$1 <release@pintaro.invalid>" ed25519 sign never 2>/dev/null
gpg --batch --with-colons --list-secret-keys -- "$1" 2>/dev/null |
    awk -F: '/^fpr:/ { print $10; exit }'
