#!/bin/sh
# Checks a flat apt repository as apt would before trusting it: InRelease signed by the keyring's
# key, Packages the one InRelease gives, every package the one Packages gives.
# Usage: scripts/verify-apt-repository.sh REPOSITORY KEYRING
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
[ $# -eq 2 ] || usage REPOSITORY KEYRING
repository=$(cd "$1" && pwd)
keyring=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")

release=$(gpgv --quiet --keyring "$keyring" --output - -- "$repository/InRelease" 2>/dev/null) ||
    fail "$repository/InRelease is not signed by the key in $keyring"
# Under SHA256:, each line is the digest (64 hex digits), the size and the name.
listed=$(echo "$release" | awk '$3 == "Packages" && length($1) == 64 { print $1 }')
actual=$(sha256sum <"$repository/Packages" | cut -d' ' -f1)
[ "$listed" = "$actual" ] ||
    fail "$repository/Packages has SHA-256 $actual, but its InRelease gives ${listed:-none}"
sums=$(awk '/^Filename:/ { file = $2 } /^SHA256:/ { print $2 "  " file }' "$repository/Packages")
echo "$sums" | (cd "$repository" && sha256sum --check --quiet --strict -) ||
    fail "a package in $repository differs from its Packages"
