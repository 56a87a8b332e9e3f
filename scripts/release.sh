#!/bin/sh
# Makes a release of every platform into dist/, each file named with the version from
# debian/changelog, and SHA256SUMS over them all:
#   pintaro_VERSION.dsc, .tar.xz, _ARCH.buildinfo, _ARCH.changes, _ARCH.deb and its -dbgsym .deb:
#     the Debian source package and what dpkg-buildpackage builds from it, with its tests, for this
#     machine's architecture and, cross-built from the same source package with the tests run under
#     qemu, for a Raspberry Pi's: arm64 and armhf;
#   pintaro-VERSION-windows-x64.msi: the Windows installer, per user, or for all users on request;
#   pintaro-VERSION-windows-x64.zip, pintaro-VERSION-windows-x86.zip: the exe with its licence and
#     notices, to run from any folder;
#   pintaro-VERSION-web.zip: the page's static folder, to serve from any path of any host;
#   winget/: the manifests that submit the MSI to winget, Windows' package manager;
#   with an OpenPGP key, SHA256SUMS.asc, the key's public half and the apt repository apt/
#     (scripts/sign-release.sh).
# With a code-signing certificate, the exes (in the zips and the MSI) and the MSI are signed with
# Authenticode, and each signature is published alone beside them, named after the signed file
# (pintaro-VERSION-windows-x64.exe.authenticode, ...-windows-x86.exe.authenticode,
# ...-windows-x64.msi.authenticode), with authenticode-tool.txt naming the osslsigncode that signed.
# Everything is built from a fresh copy of the tree (build/release/), which works the same from a
# clone or from an unpacked source tarball, with no git. The files come out the same bytes for the
# same sources whatever the build's folder, time, time zone, umask or locale
# (scripts/check-reproducible.sh checks it). Installs what is missing first.
# The last line of the output says whether the release is whole and signed, or what it was made
# without.
# Usage: scripts/release.sh
# Variables:
#   PINTARO_RELEASE_KEY     the OpenPGP key, by id or fingerprint in the maker's GnuPG keyring,
#                           that signs SHA256SUMS and the apt repository (none: neither is made)
#   PINTARO_APT_REPOSITORY  the apt repository published so far, to publish this release into
#   PINTARO_AUTHENTICODE_PKCS12 (a PKCS#12 file holding the code-signing certificate and its key)
#   and PINTARO_AUTHENTICODE_PASSWORD_FILE (a file holding its password) sign the Windows files;
#   with PINTARO_TIMESTAMP_URL, an RFC 3161 server timestamps the signatures. Or
#   PINTARO_AUTHENTICODE_ATTACH=DIR attaches the signatures a release published in DIR to the
#   files built again unsigned, which gives that release's signed bytes.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
# The files the variables name, from where the caller named them.
PINTARO_AUTHENTICODE_PKCS12=$(absolute "${PINTARO_AUTHENTICODE_PKCS12:-}")
PINTARO_AUTHENTICODE_PASSWORD_FILE=$(absolute "${PINTARO_AUTHENTICODE_PASSWORD_FILE:-}")
PINTARO_AUTHENTICODE_ATTACH=$(absolute "${PINTARO_AUTHENTICODE_ATTACH:-}")
cd "$root"
scripts/install-deps.sh release ${PINTARO_RELEASE_KEY:+signing}

# A key that is not there stops the release now rather than after the build.
if [ -n "${PINTARO_RELEASE_KEY:-}" ]; then
    gpg --batch --list-secret-keys -- "$PINTARO_RELEASE_KEY" >/dev/null 2>&1 ||
        fail "no secret key '$PINTARO_RELEASE_KEY' (PINTARO_RELEASE_KEY) in the GnuPG keyring"
fi
# What the release is made without, each with what it lacks then, for its last line.
made_without=""
without() {
    made_without="${made_without:+$made_without; }$*"
}

version=$(changelog_field Version)
# The exe's version record and the page carry the project's version; it must be the package's.
project_version=$(sed -n 's/^project(pintaro VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ "$version" = "$project_version" ] ||
    fail "debian/changelog says $version but CMakeLists.txt's project() says $project_version"

# Every date in the release is the changelog's.
SOURCE_DATE_EPOCH=$(changelog_field Timestamp)
export SOURCE_DATE_EPOCH

# Authenticode: signed here, attached from a release's published signatures, or none; a rebuild
# under another osslsigncode would not give the published bytes, so it stops before it starts.
if [ -n "${PINTARO_AUTHENTICODE_ATTACH:-}" ]; then
    authenticode=attach
    scripts/authenticode.sh same-tool "$PINTARO_AUTHENTICODE_ATTACH/authenticode-tool.txt"
elif [ -n "${PINTARO_AUTHENTICODE_PKCS12:-}" ]; then
    authenticode=sign
    for file in "$PINTARO_AUTHENTICODE_PKCS12" "${PINTARO_AUTHENTICODE_PASSWORD_FILE:-}"; do
        [ -r "$file" ] || fail "no code-signing file to read at '$file' (PINTARO_AUTHENTICODE_PKCS12, PINTARO_AUTHENTICODE_PASSWORD_FILE)"
    done
else
    authenticode=none
fi

work=$root/build/release
# A Raspberry Pi's: 64-bit (Pi 3 and later) and 32-bit ARMv7 (Pi 2 and later).
pi_architectures="arm64 armhf"
tree=$work/pintaro-$version
rm -rf "$work"
mkdir -p "$work/bin"
scripts/copy-source.sh "$tree"

# The .buildinfo would otherwise carry the moment of the build as its Build-Date; it carries the
# changelog's, as every other date here does.
cat >"$work/bin/dpkg-genbuildinfo" <<EOF
#!/bin/sh
export TZ=UTC
exec faketime -f "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')" /usr/bin/dpkg-genbuildinfo "\$@"
EOF
chmod +x "$work/bin/dpkg-genbuildinfo"
# The .buildinfo also records the build's locale and the variables that tune a build: they are
# the same for every release. The build runs the package's tests, as a distribution's does.
(
    for variable in LANGUAGE LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY LC_MESSAGES \
        LC_PAPER LC_NAME LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION MAKEFLAGS \
        DEB_BUILD_OPTIONS DEB_BUILD_PROFILES; do
        unset "$variable"
    done
    export LANG=C.UTF-8 LC_ALL=C.UTF-8 PATH="$work/bin:$PATH"
    cd "$tree"
    scripts/package.sh
    for arch in $pi_architectures; do
        scripts/package.sh "$arch"
    done
)

echo "Building the Windows programs and the page in $tree"
(cd "$tree" && scripts/build.sh windows --target pintaro >"$work/windows.log" 2>&1) ||
    fail "the 64-bit Windows build failed; see $work/windows.log"
(cd "$tree" && scripts/build.sh windows-x86 --target pintaro >"$work/windows-x86.log" 2>&1) ||
    fail "the 32-bit Windows build failed; see $work/windows-x86.log"
(cd "$tree" && scripts/build.sh web >"$work/web.log" 2>&1) || fail "the page's build failed; see $work/web.log"
sh "$tree/tests/win32/check_exe.sh" "$tree/build/windows/pintaro.exe" amd64 "$version"
sh "$tree/tests/win32/check_exe.sh" "$tree/build/windows-x86/pintaro.exe" x86 "$version"

# Signs FILE, or attaches its published signature, named after NAME, the file as dist names it;
# the signatures gather in $work/signatures for dist.
mkdir "$work/signatures"
authenticode() { # FILE NAME
    case $authenticode in
    sign) "$tree/scripts/authenticode.sh" sign "$1" "$work/signatures/$2.authenticode" ;;
    attach)
        "$tree/scripts/authenticode.sh" attach "$PINTARO_AUTHENTICODE_ATTACH/$2.authenticode" "$1"
        cp "$PINTARO_AUTHENTICODE_ATTACH/$2.authenticode" "$work/signatures/"
        ;;
    esac
}
# The exes are signed before anything is made of them: the zips and the MSI carry the signed ones.
authenticode "$tree/build/windows/pintaro.exe" "pintaro-$version-windows-x64.exe"
authenticode "$tree/build/windows-x86/pintaro.exe" "pintaro-$version-windows-x86.exe"

dist=$root/dist
rm -rf "$dist"
mkdir "$dist"

# The Debian files: each architecture's .changes and every file it names.
debian_files() { # CHANGES
    named=$(awk '/^Files:/ { files = 1; next } /^[^ ]/ { files = 0 } files { print $5 }' "$1")
    [ -n "$named" ] || fail "$1 names no files"
    cp "$1" "$dist/"
    for file in $named; do
        cp "$(dirname "$1")/$file" "$dist/"
    done
}
debian_files "$tree/build/debian/pintaro_${version}_$(dpkg --print-architecture).changes"
for arch in $pi_architectures; do
    debian_files "$tree/build/debian-$arch/pintaro_${version}_$arch.changes"
done

# The Windows programs as a player unpacks them: the exe, its licence (as .txt, which Windows opens)
# and the notices of what it carries from others.
windows_folder() {
    rm -rf "${work:?}/$1"
    mkdir "$work/$1"
    cp "$2/pintaro.exe" "$2/THIRD_PARTY_NOTICES.md" "$work/$1/"
    cp "$2/LICENSE" "$work/$1/LICENSE.txt"
}
windows_folder windows-x64 "$tree/build/windows"
windows_folder windows-x86 "$tree/build/windows-x86"
"$tree/scripts/make-zip.sh" "$dist/pintaro-$version-windows-x64.zip" pintaro "$work/windows-x64"
"$tree/scripts/make-zip.sh" "$dist/pintaro-$version-windows-x86.zip" pintaro "$work/windows-x86"
msi=$dist/pintaro-$version-windows-x64.msi
"$tree/scripts/make-msi.sh" "$tree/build/windows" "$version" "$msi"
authenticode "$msi" "$(basename "$msi")"
"$tree/scripts/make-winget.sh" "$msi" "$dist/winget"
case $authenticode in
sign) "$tree/scripts/authenticode.sh" tool >"$dist/authenticode-tool.txt" ;;
attach) cp "$PINTARO_AUTHENTICODE_ATTACH/authenticode-tool.txt" "$dist/" ;;
esac
[ "$authenticode" = none ] || cp "$work/signatures/"* "$dist/"
# The page unpacks as a folder named pintaro/: served at any path, it keeps to that path.
"$tree/scripts/make-zip.sh" "$dist/pintaro-$version-web.zip" pintaro "$tree/build/web"

# The names in byte order, whatever the caller's locale, those in folders with their path; none has
# a space.
names=$(files_in "$dist")
# shellcheck disable=SC2086 # one word per name
(cd "$dist" && sha256sum $names >"$work/SHA256SUMS")
mv "$work/SHA256SUMS" "$dist/SHA256SUMS"
if [ -n "${PINTARO_RELEASE_KEY:-}" ]; then
    scripts/sign-release.sh "$dist"
else
    without "an OpenPGP key (PINTARO_RELEASE_KEY): no SHA256SUMS.asc and no apt repository"
fi
[ "$authenticode" != none ] ||
    without "a code-signing certificate (PINTARO_AUTHENTICODE_PKCS12): Windows files unsigned"
echo "Release $version in $dist:"
(cd "$dist" && ls -l)
if [ -z "$made_without" ]; then
    echo "Release $version is whole and signed."
else
    echo "Release $version is made without $made_without."
fi
