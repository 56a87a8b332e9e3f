#!/bin/sh
# Signs two small stand-in releases with a throwaway OpenPGP key, as scripts/release.sh does, and
# checks them as a player and a packager would: gpgv and sqv accept SHA256SUMS.asc and refuse it
# once SHA256SUMS changes by one byte, scripts/verify-release.sh passes and names what was changed
# (a stand-in exe signed with a throwaway code-signing certificate among them) and rebuilds a
# stand-in source tarball, the second release publishes into the first one's apt repository, and a
# published repository changed after signing or signed by another key is refused. The keys live
# in a temporary folder, deleted at the end. Needs no root and no network.
# Usage: tests/check_release_signing.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/pintaro-signing.XXXXXX")
export GNUPGHOME="$work/gnupg"
# What the scripts leave in a temporary folder (a refused rebuild keeps its own) goes here too.
export TMPDIR="$work"
trap 'gpgconf --kill gpg-agent 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$GNUPGHOME"
export SOURCE_DATE_EPOCH=1700000000
arch=$(dpkg --print-architecture)

# Keys with no passphrase, for this test alone.
release_key=$(sh "$root/tests/throwaway.sh" key "Pintaro test release")
other_key=$(sh "$root/tests/throwaway.sh" key "Someone else")

# A stand-in release of VERSION in DIST: a .deb of the game's name for this machine and another for
# a Raspberry Pi (arm64), another file, SHA256SUMS. The package's tree is left as this machine's.
fake_release() {
    package=$work/package-$1
    mkdir -p "$package/DEBIAN" "$package/usr/games" "$2"
    echo "pintaro $1" >"$package/usr/games/pintaro"
    for package_arch in arm64 "$arch"; do
        printf 'Package: pintaro\nVersion: %s\nArchitecture: %s\nMaintainer: T <t@pintaro.invalid>\n%s\n' \
            "$1" "$package_arch" 'Description: stand-in
 A stand-in for the game.' >"$package/DEBIAN/control"
        dpkg-deb --root-owner-group -b "$package" "$2/pintaro_$1_$package_arch.deb" >/dev/null
    done
    echo "page $1" >"$2/pintaro-$1-web.zip"
    # A release also has files in folders, listed by their path.
    mkdir -p "$2/winget"
    echo "manifest $1" >"$2/winget/Pintaro.yaml"
    (cd "$2" && sha256sum -- *.* winget/* >"$work/SHA256SUMS" && mv "$work/SHA256SUMS" SHA256SUMS)
}

# Changes one byte of FILE, at OFFSET, to another value.
change_byte() {
    byte=$(dd if="$1" bs=1 skip="$2" count=1 2>/dev/null)
    new=x
    [ "$byte" != x ] || new=y
    printf '%s' "$new" | dd of="$1" bs=1 seek="$2" conv=notrunc 2>/dev/null
}

# Runs a command that must fail with output holding TEXT.
expect_refusal() { # WHAT TEXT COMMAND...
    what=$1 text=$2
    shift 2
    if output=$("$@" 2>&1); then
        fail "$what: expected a refusal naming '$text', saw success: $output"
    fi
    echo "$output" | grep -qF -- "$text" ||
        fail "$what: expected a refusal naming '$text', saw: $output"
}

sign() { # DIST [PUBLISHED-REPOSITORY]
    PINTARO_RELEASE_KEY=$release_key PINTARO_APT_REPOSITORY=${2:-} \
        "$root/scripts/sign-release.sh" "$1" >"$work/sign.log" 2>&1 ||
        fail "sign-release.sh $1 failed: $(cat "$work/sign.log")"
}

first=$work/first
fake_release 1.0 "$first"
sign "$first"
keyring=$first/pintaro-release-key.gpg

# Both verifiers take the same arguments: keyring, signature, signed file.
for verifier in gpgv sqv; do
    $verifier --keyring "$keyring" "$first/SHA256SUMS.asc" "$first/SHA256SUMS" >/dev/null 2>&1 ||
        fail "$verifier refuses the release's SHA256SUMS.asc"
done
cp "$first/SHA256SUMS" "$work/changed-sums"
change_byte "$work/changed-sums" 0
for verifier in gpgv sqv; do
    if $verifier --keyring "$keyring" "$first/SHA256SUMS.asc" "$work/changed-sums" >/dev/null 2>&1; then
        fail "$verifier accepts SHA256SUMS.asc for a SHA256SUMS changed by one byte"
    fi
done
sqv --keyring "$keyring" "$first/apt/Release.gpg" "$first/apt/Release" >/dev/null 2>&1 ||
    fail "sqv refuses the apt repository's Release.gpg"

# The published key is the release key's public half alone.
published=$(keyring_fingerprint "$keyring")
[ "$published" = "$release_key" ] ||
    fail "pintaro-release-key.gpg: expected the key $release_key, saw ${published:-none}"
! gpg --list-packets "$keyring" 2>/dev/null | grep -q 'secret' ||
    fail "pintaro-release-key.gpg holds a secret key packet"
! grep -rlE 'PRIVATE KEY|SECRET KEY' "$first" || fail "a secret key block in the release folder"

report=$("$root/scripts/verify-release.sh" "$first" 2>&1) ||
    fail "verify-release.sh refuses the signed release: $report"
echo "$report" | grep -qF "good signature by the key $release_key" ||
    fail "verify-release.sh: expected the fingerprint $release_key, saw: $report"

# Each way a release can be spoilt, on a copy of it, with what verify-release.sh must name.
spoil() { # CASE DIST
    case $1 in
    changed-file) change_byte "$2/pintaro-1.0-web.zip" 0 ;;
    changed-file-and-sums)
        change_byte "$2/pintaro-1.0-web.zip" 0
        (cd "$2" && sha256sum pintaro-1.0-web.zip pintaro_1.0_*.deb winget/Pintaro.yaml >SHA256SUMS)
        ;;
    unlisted-file) echo extra >"$2/pintaro-1.0-extra.zip" ;;
    unlisted-file-in-folder) echo extra >"$2/winget/Extra.yaml" ;;
    changed-apt-packages) change_byte "$2/apt/Packages" 10 ;;
    other-apt-package) cp "$2/pintaro-1.0-web.zip" "$2/apt/pool/pintaro_1.0_$arch.deb" ;;
    esac
}
for case in "changed-file|a file of" "changed-file-and-sums|SHA256SUMS.asc" \
    "unlisted-file|pintaro-1.0-extra.zip" "unlisted-file-in-folder|winget/Extra.yaml" \
    "changed-apt-packages|Packages" \
    "other-apt-package|pintaro_1.0_$arch.deb"; do
    name=${case%%|*}
    rm -rf "$work/spoilt"
    cp -R "$first" "$work/spoilt"
    spoil "$name" "$work/spoilt"
    expect_refusal "verify-release.sh, $name" "${case#*|}" "$root/scripts/verify-release.sh" "$work/spoilt"
done

# Unsigned, a release still checks, and says it is not signed.
unsigned=$work/unsigned
fake_release 1.0 "$unsigned"
report=$("$root/scripts/verify-release.sh" "$unsigned" 2>&1) ||
    fail "verify-release.sh refuses an unsigned release: $report"
echo "$report" | grep -qF "not signed" || fail "verify-release.sh: expected 'not signed', saw: $report"

# A stand-in Windows release: a tiny exe signed with a throwaway code-signing certificate, in its zip
# beside its published signature, as the Windows release files are.
ca=$work/ca
sh "$root/tests/throwaway.sh" authority "$ca"
echo 'int main(void) { return 0; }' >"$work/tiny.c"
x86_64-w64-mingw32-gcc -o "$work/tiny.exe" "$work/tiny.c"
authenticode_sign() { # TIME OUT.exe
    osslsigncode sign -pkcs12 "$ca/signer.p12" -readpass "$ca/password" -h sha256 -time "$1" \
        -in "$work/tiny.exe" -out "$2" >/dev/null
}
now=$(date +%s)
authenticode_sign "$now" "$work/signed.exe"
windows_release() { # DIST EXE SIGNATURE
    mkdir -p "$1" "$work/zip-stage/pintaro"
    cp "$2" "$work/zip-stage/pintaro/pintaro.exe"
    rm -f "$1/pintaro-1.0-windows-x64.zip"
    (cd "$work/zip-stage" && zip -q -X -r "$1/pintaro-1.0-windows-x64.zip" pintaro)
    cp "$3" "$1/pintaro-1.0-windows-x64.exe.authenticode"
    (cd "$1" && sha256sum -- * >"$work/SHA256SUMS" && mv "$work/SHA256SUMS" SHA256SUMS)
}
osslsigncode extract-signature -in "$work/signed.exe" -out "$work/signature" >/dev/null
windows=$work/windows
windows_release "$windows" "$work/signed.exe" "$work/signature"
report=$("$root/scripts/verify-release.sh" "$windows" --ca "$ca/ca.pem" 2>&1) ||
    fail "verify-release.sh refuses the signed exe: $report"
echo "$report" | grep -qF "pintaro-1.0-windows-x64.exe: good Authenticode signature" ||
    fail "verify-release.sh: expected a good Authenticode signature, saw: $report"
expect_refusal "verify-release.sh, a signature by an authority the system does not trust" \
    "osslsigncode refuses pintaro-1.0-windows-x64.exe" "$root/scripts/verify-release.sh" "$windows"
cp "$work/signed.exe" "$work/changed.exe"
change_byte "$work/changed.exe" 1100
windows_release "$work/windows-changed" "$work/changed.exe" "$work/signature"
expect_refusal "verify-release.sh, an exe changed after signing" \
    "osslsigncode refuses pintaro-1.0-windows-x64.exe" \
    "$root/scripts/verify-release.sh" "$work/windows-changed" --ca "$ca/ca.pem"
authenticode_sign "$((now - 60))" "$work/signed-again.exe"
osslsigncode extract-signature -in "$work/signed-again.exe" -out "$work/other-signature" >/dev/null
windows_release "$work/windows-other" "$work/signed.exe" "$work/other-signature"
expect_refusal "verify-release.sh, another signature published" "carries another signature" \
    "$root/scripts/verify-release.sh" "$work/windows-other" --ca "$ca/ca.pem"

# A stand-in source tarball, whose release.sh makes the release again as the real one does: the
# files (here copied from the tree), the source tarball (made again the same way) and SHA256SUMS.
# It notes which key and which Windows signatures it was given.
cat >"$work/stand-in-release.sh" <<'EOF'
#!/bin/sh
set -eu
echo "key=${PINTARO_RELEASE_KEY:-none} attach=${PINTARO_AUTHENTICODE_ATTACH:-none}" >"$SEEN"
mkdir dist
cp files/* dist/
tar --sort=name --mtime=@1700000000 --owner=0 --group=0 --numeric-owner --exclude=pintaro-1.0/dist \
    -C .. -cf - pintaro-1.0 | xz -9 >dist/pintaro_1.0.tar.xz
(cd dist && sha256sum -- * >../SHA256SUMS && mv ../SHA256SUMS .)
EOF
rebuildable_release() { # DIST WEB-ZIP-IN-THE-SOURCE
    source=$work/source/pintaro-1.0
    rm -rf "$work/source" "$1"
    mkdir -p "$source/scripts" "$source/files" "$1"
    cp "$work/stand-in-release.sh" "$source/scripts/release.sh"
    chmod 755 "$source/scripts/release.sh"
    echo "$2" >"$source/files/pintaro-1.0-web.zip"
    (cd "$source" && SEEN=/dev/null scripts/release.sh)
    cp "$source/dist/"* "$1/"
}
export SEEN="$work/seen"
rebuildable_release "$work/rebuildable" "page 1.0"
report=$(PINTARO_RELEASE_KEY=$release_key "$root/scripts/verify-release.sh" "$work/rebuildable" \
    --rebuild 2>&1) || fail "verify-release.sh --rebuild refuses a rebuildable release: $report"
echo "$report" | grep -qF "Rebuilt identical: pintaro-1.0-web.zip pintaro_1.0.tar.xz SHA256SUMS" ||
    fail "verify-release.sh --rebuild: expected every file compared, saw: $report"
seen=$(cat "$SEEN")
[ "$seen" = "key=none attach=$work/rebuildable" ] ||
    fail "the rebuild: expected no key and the release's Windows signatures, saw $seen"
# The published page differs from what its source makes.
rebuildable_release "$work/rebuilt-otherwise" "page 1.0"
echo "page 1.0, published otherwise" >"$work/rebuilt-otherwise/pintaro-1.0-web.zip"
(cd "$work/rebuilt-otherwise" && sha256sum -- pintaro* >"$work/SHA256SUMS" &&
    mv "$work/SHA256SUMS" SHA256SUMS)
expect_refusal "verify-release.sh --rebuild, a file the source does not make" \
    "pintaro-1.0-web.zip rebuilt from pintaro_1.0.tar.xz differs" \
    "$root/scripts/verify-release.sh" "$work/rebuilt-otherwise" --rebuild

# The next release publishes into the first's repository: apt on each architecture then finds both
# versions, and the Release names every architecture.
second=$work/second
fake_release 1.1 "$second"
sign "$second" "$first/apt"
versions=$(awk 'BEGIN { RS = ""; FS = "\n" } {
        for (i = 1; i <= NF; i++) {
            if ($i ~ /^Version: /) version = substr($i, 10)
            if ($i ~ /^Architecture: /) architecture = substr($i, 15)
        }
        print version "/" architecture
    }' "$second/apt/Packages" | LC_ALL=C sort | tr '\n' ' ')
expected=$(printf '%s\n' "1.0/$arch" 1.0/arm64 "1.1/$arch" 1.1/arm64 | LC_ALL=C sort | tr '\n' ' ')
[ "$versions" = "$expected" ] ||
    fail "the second release's Packages: expected versions/architectures $expected, saw $versions"
architectures=$(sed -n 's/^Architectures: //p' "$second/apt/Release")
[ "$architectures" = "$(printf '%s\n' "$arch" arm64 | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')" ] ||
    fail "the second release's Release: expected Architectures: $arch and arm64, saw '$architectures'"
"$root/scripts/verify-apt-repository.sh" "$second/apt" "$second/pintaro-release-key.gpg" ||
    fail "the second release's apt repository does not check"

# A published repository that cannot be trusted is not signed again.
published_spoilt() { # CASE REPOSITORY
    case $1 in
    changed-packages) change_byte "$2/Packages" 10 ;;
    changed-package) change_byte "$2/pool/pintaro_1.0_$arch.deb" 100 ;;
    other-key)
        gpg --batch --yes --local-user "$other_key" --clearsign --output "$2/InRelease" "$2/Release"
        ;;
    esac
}
for case in "changed-packages|Packages has SHA-256" "changed-package|differs from its Packages" \
    "other-key|is not signed by the key"; do
    name=${case%%|*}
    rm -rf "$work/published" "$work/third"
    cp -R "$first/apt" "$work/published"
    published_spoilt "$name" "$work/published"
    fake_release 1.1 "$work/third"
    expect_refusal "sign-release.sh over a published repository, $name" "${case#*|}" \
        env PINTARO_RELEASE_KEY="$release_key" PINTARO_APT_REPOSITORY="$work/published" \
        "$root/scripts/sign-release.sh" "$work/third"
done

# A version already published is never published again with other bytes.
rm -rf "$work/again"
fake_release 1.0 "$work/again"
echo more >>"$work/package-1.0/usr/games/pintaro"
dpkg-deb --root-owner-group -b "$work/package-1.0" "$work/again/pintaro_1.0_$arch.deb" >/dev/null
expect_refusal "sign-release.sh, version 1.0 again" "already published with other bytes" \
    env PINTARO_RELEASE_KEY="$release_key" PINTARO_APT_REPOSITORY="$first/apt" \
    "$root/scripts/sign-release.sh" "$work/again"

expect_refusal "sign-release.sh without the key" "no secret key" \
    env PINTARO_RELEASE_KEY=nobody@pintaro.invalid "$root/scripts/sign-release.sh" "$work/again"
echo "Release signing: gpgv, sqv, verify-release.sh and the apt repository checked"
