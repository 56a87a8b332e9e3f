#!/bin/sh
# Signs a release folder with its maker's OpenPGP key and publishes its .debs in an apt repository:
#   pintaro-release-key.gpg: the key's public half, a binary keyring for apt's signed-by=, gpgv
#     and sqv;
#   SHA256SUMS.asc: a detached signature of SHA256SUMS;
#   apt/: a flat apt repository (Packages, Release, InRelease, Release.gpg and pool/ with the .debs).
# scripts/release.sh runs it last. The key stays in the maker's keyring: gpg signs through its
# agent, which asks for the passphrase itself, so no secret passes through this script or its log.
# Usage: scripts/sign-release.sh DIST
#   PINTARO_RELEASE_KEY     the key's id or fingerprint in the maker's keyring (GNUPGHOME as gpg)
#   PINTARO_APT_REPOSITORY  the apt repository published so far, if any (a copy of the folder
#                           players fetch from): its packages, checked against its signature, stay
#                           in the new repository beside this release's, so apt finds every version
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
[ $# -eq 1 ] || usage DIST
dist=$(cd "$1" && pwd)
"$root/scripts/install-deps.sh" signing

[ -n "${PINTARO_RELEASE_KEY:-}" ] || fail "PINTARO_RELEASE_KEY names no key"
[ -f "$dist/SHA256SUMS" ] || fail "no SHA256SUMS in $dist"
previous=${PINTARO_APT_REPOSITORY:-}
if [ -n "$previous" ]; then
    previous=$(cd "$previous" && pwd) ||
        fail "PINTARO_APT_REPOSITORY: no folder $PINTARO_APT_REPOSITORY"
fi

# One secret key, named by its full fingerprint from here on, so that a short id matching two keys
# cannot sign with the wrong one.
secret_keys=$(gpg --batch --with-colons --list-secret-keys -- "$PINTARO_RELEASE_KEY" 2>/dev/null) ||
    fail "no secret key '$PINTARO_RELEASE_KEY' in the keyring ${GNUPGHOME:-~/.gnupg}"
[ "$(echo "$secret_keys" | grep -c '^sec:')" -eq 1 ] ||
    fail "'$PINTARO_RELEASE_KEY' names more than one secret key; give its fingerprint"
fingerprint=$(fingerprint --list-secret-keys -- "$PINTARO_RELEASE_KEY")
keyring=$dist/pintaro-release-key.gpg
gpg --batch --export --export-options export-minimal -- "$fingerprint" >"$keyring"

sign() { # MODE OUT IN: gpg's --detach-sign or --clearsign, armored, by the release key
    rm -f "$2"
    gpg --batch --armor --local-user "$fingerprint" "$1" --output "$2" -- "$3"
    # The published key must accept what was signed: an expired or revoked key fails here.
    signed=""
    [ "$1" = --clearsign ] || signed=$3
    gpgv --quiet --keyring "$keyring" -- "$2" ${signed:+"$signed"} 2>/dev/null ||
        fail "gpgv refuses $2 against $keyring"
}
sign --detach-sign "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS"

apt=$dist/apt
rm -rf "$apt"
mkdir -p "$apt/pool"

# The published repository's packages, checked as apt checks them: what the new Release signs
# again was signed before by the same key.
keep_published() {
    "$root/scripts/verify-apt-repository.sh" "$previous" "$keyring"
    awk '/^Filename:/ { print $2 }' "$previous/Packages" | while read -r file; do
        cp "$previous/$file" "$apt/pool/"
    done
}
[ -z "$previous" ] || keep_published

for deb in "$dist"/*.deb; do
    name=$(basename "$deb")
    # A version is published once: apt would otherwise see one version with two contents.
    if [ -e "$apt/pool/$name" ] && ! cmp -s "$deb" "$apt/pool/$name"; then
        fail "$name is already published with other bytes; raise the version"
    fi
    cp "$deb" "$apt/pool/"
done

# The repository's date is the release's, as every other date of the release. Signed-By tells apt
# that later Release files must be signed by the same key.
date=$(LC_ALL=C date -u -R -d "@$(release_epoch)")
(cd "$apt" && apt-ftparchive packages pool >Packages)
# One repository for every architecture it holds packages of: apt on each takes its own from it.
architectures=$(awk '/^Architecture:/ && $2 != "all" { print $2 }' "$apt/Packages" | LC_ALL=C sort -u |
    tr '\n' ' ')
(cd "$apt" && apt-ftparchive -o APT::FTPArchive::Release::Origin=Pintaro \
    -o APT::FTPArchive::Release::Label=Pintaro \
    -o APT::FTPArchive::Release::Architectures="${architectures% }" \
    -o APT::FTPArchive::Release::Date="$date" \
    -o APT::FTPArchive::Release::Signed-By="$fingerprint" release . >"$dist/apt-Release")
mv "$dist/apt-Release" "$apt/Release"
sign --clearsign "$apt/InRelease" "$apt/Release"
sign --detach-sign "$apt/Release.gpg" "$apt/Release"
echo "Signed with the OpenPGP key $fingerprint: SHA256SUMS.asc and the apt repository $apt"
