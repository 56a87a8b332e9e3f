#!/bin/sh
# Checks a release folder as a player or a distributor would: every file against SHA256SUMS,
# SHA256SUMS against its OpenPGP signature by the key published beside it (whose fingerprint it
# prints, to compare with the one in docs/install.md), and every published Windows signature with
# osslsigncode against the signed file it belongs to. With --rebuild it also builds the release
# again from the folder's source tarball, in a fresh folder with no git and no keys, attaching the
# published Windows signatures, and compares every file that can be rebuilt without the key.
# Usage: scripts/verify-release.sh DIST [--rebuild] [--ca FILE]
#   --ca FILE  the certificate authorities the Windows signatures must chain to
#              (default: the system's, /etc/ssl/certs/ca-certificates.crt)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
arguments="DIST [--rebuild] [--ca FILE]"
dist="" rebuild=false ca=/etc/ssl/certs/ca-certificates.crt
while [ $# -gt 0 ]; do
    case $1 in
    --rebuild) rebuild=true ;;
    --ca)
        [ $# -gt 1 ] || usage "$arguments"
        ca=$2
        shift
        ;;
    -*) usage "$arguments" ;;
    *)
        [ -z "$dist" ] || usage "$arguments"
        dist=$1
        ;;
    esac
    shift
done
[ -n "$dist" ] || usage "$arguments"
dist=$(cd "$dist" && pwd)
"$root/scripts/install-deps.sh" verify

# Files the signatures cover, SHA256SUMS's own names; then every other file must be the signature's.
[ -f "$dist/SHA256SUMS" ] || fail "no SHA256SUMS in $dist"
(cd "$dist" && sha256sum --check --strict --quiet SHA256SUMS) ||
    fail "a file of $dist differs from SHA256SUMS"
listed=$(awk '{ print $2 }' "$dist/SHA256SUMS")
# Files in folders go by their path, as SHA256SUMS names them (winget/...).
for file in $(files_in "$dist"); do
    case $file in SHA256SUMS | SHA256SUMS.asc | pintaro-release-key.gpg | apt/*) continue ;; esac
    echo "$listed" | grep -qxF "$file" || fail "$file is in $dist but not in SHA256SUMS"
done
echo "SHA256SUMS: every file matches ($(echo "$listed" | wc -l) files)"

signed=false
if [ -f "$dist/SHA256SUMS.asc" ]; then
    keyring=$dist/pintaro-release-key.gpg
    [ -f "$keyring" ] || fail "SHA256SUMS.asc but no pintaro-release-key.gpg in $dist"
    gpgv --quiet --keyring "$keyring" -- "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS" 2>/dev/null ||
        fail "SHA256SUMS.asc is not a good signature of SHA256SUMS by $keyring"
    echo "SHA256SUMS.asc: good signature by the key $(keyring_fingerprint "$keyring")"
    echo "  (compare it with the release key's fingerprint in the project's docs/install.md)"
    signed=true
    if [ -d "$dist/apt" ]; then
        "$root/scripts/verify-apt-repository.sh" "$dist/apt" "$keyring" || fail "apt/ is not whole"
        for deb in $(echo "$listed" | grep '\.deb$'); do
            cmp -s "$dist/$deb" "$dist/apt/pool/$deb" || fail "apt/pool/$deb is not the release's $deb"
        done
        echo "apt/: InRelease signed by the same key, every package as Packages gives it"
    fi
else
    echo "SHA256SUMS.asc: none, this release is not signed with OpenPGP"
fi

# A published Windows signature belongs to the file its name gives; the exes ship inside the zips.
signed_file() { # NAME (without .authenticode) OUT
    case $1 in
    *.exe)
        unzip -p "$dist/${1%.exe}.zip" pintaro/pintaro.exe >"$2" ||
            fail "no pintaro/pintaro.exe in ${1%.exe}.zip for $1.authenticode"
        ;;
    *) cp "$dist/$1" "$2" || fail "no $1 for $1.authenticode" ;;
    esac
}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/pintaro-verify.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
for signature in "$dist"/*.authenticode; do
    [ -f "$signature" ] || break
    name=$(basename "$signature" .authenticode)
    signed_file "$name" "$scratch/$name"
    osslsigncode verify -CAfile "$ca" -in "$scratch/$name" >"$scratch/verify.log" 2>&1 ||
        fail "osslsigncode refuses $name against $ca: $(grep -m1 -i 'fail\|error' "$scratch/verify.log")"
    # The signature it carries is the one published, compared as PKCS#7: osslsigncode versions
    # write a program's signature alone in different forms.
    osslsigncode extract-signature -in "$scratch/$name" -out "$scratch/$name.sig" >/dev/null 2>&1 ||
        fail "no signature to extract from $name"
    "$root/scripts/authenticode.sh" pkcs7 "$scratch/$name.sig" >"$scratch/carried.der"
    "$root/scripts/authenticode.sh" pkcs7 "$signature" >"$scratch/published.der"
    cmp -s "$scratch/carried.der" "$scratch/published.der" ||
        fail "$name carries another signature than $(basename "$signature")"
    echo "$name: good Authenticode signature, the one published"
done

$rebuild || exit 0

# The rebuild: the source tarball unpacked in a fresh folder, the release made there with no key.
tarball=$(cd "$dist" && ls pintaro_*.tar.xz)
version=${tarball#pintaro_}
version=${version%.tar.xz}
work=$(mktemp -d "${TMPDIR:-/tmp}/pintaro-rebuild.XXXXXX")
tar -xf "$dist/$tarball" -C "$work"
tree=$work/pintaro-$version
[ -x "$tree/scripts/release.sh" ] || fail "$tarball holds no scripts/release.sh"
echo "Rebuilding $version from $tarball in $tree (log: $work/release.log)"
(cd "$tree" && env -u PINTARO_RELEASE_KEY -u PINTARO_APT_REPOSITORY \
    -u PINTARO_AUTHENTICODE_PKCS12 -u PINTARO_AUTHENTICODE_PASSWORD_FILE \
    PINTARO_AUTHENTICODE_ATTACH="$dist" scripts/release.sh) >"$work/release.log" 2>&1 ||
    fail_showing "$work/release.log" "the rebuild of $version failed"
compared=""
for file in $listed SHA256SUMS; do
    [ -f "$tree/dist/$file" ] ||
        fail "$file was not rebuilt from $tarball (release $version; the rebuild is in $tree/dist)"
    cmp -s "$dist/$file" "$tree/dist/$file" ||
        fail "$file rebuilt from $tarball differs from the published one (release $version;" \
            "the rebuild is in $tree/dist)"
    compared="$compared $file"
done
echo "Rebuilt identical:$compared"
rm -rf "$work"
if $signed; then
    echo "Not rebuilt (made with the release key): SHA256SUMS.asc, pintaro-release-key.gpg, apt/"
fi
