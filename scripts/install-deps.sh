#!/bin/sh
# Installs the Debian packages one purpose needs, if any is missing, so that each command brings only
# what it uses: playing on Linux brings no cross compiler, the Windows build no browser.
# Usage: scripts/install-deps.sh PURPOSE...
#   play           build and play the Linux game
#   windows        cross-build the Windows programs
#   web            build and serve the browser page
#   linux-tests    test the Linux game: its suite, sanitizers, fuzzer and benchmarks
#   package        build the Debian source package and its .deb, and check them
#   windows-tests  run the Windows programs and their tests under Wine
#   web-tests      test the page in Chromium, Firefox ESR and WebKitGTK
#   load           run the Linux suites beside busy processes (scripts/check-under-load.sh)
#   release        make every platform's release files (scripts/release.sh)
#   signing        sign a release and publish its apt repository (scripts/sign-release.sh)
#   verify         check a release's files and signatures (scripts/verify-release.sh)
#   signing-tests  test the release's signing and checking on stand-in releases
#                  (tests/check_release_signing.sh)
#   apt-test       install and upgrade the release from its apt repository in a fresh Debian root
#                  of this machine's architecture, and of arm64 and armhf under qemu
#   arm64-tests    cross-build the Linux game and its suites for arm64 and run them under qemu
#   pi-packages    cross-build the arm64 and armhf .debs with their tests run under qemu
#   stock-signing  run the tests that sign in a fresh Debian root (scripts/check-stock-signing.sh)
#   reproducible   build the release twice and compare (scripts/check-reproducible.sh)
#   piuparts       install, remove and purge the .deb in a fresh Debian root (scripts/piuparts.sh)
#   all            all of the above but load, pi-packages, release, signing, verify, apt-test,
#                  stock-signing, reproducible and piuparts: what scripts/check.sh needs
# A package named NAME:ARCH is another architecture's; its architecture is added to dpkg first.
set -eu

# Each cross build fetches Debian's libjpeg-turbo source (apt-get source unpacks it with dpkg-dev).
cross_build="cmake ninja-build dpkg-dev"
play="g++ cmake ninja-build qt6-base-dev libjpeg-dev fonts-comic-neue fonts-liberation2"
# The Windows preset also configures its tests, which build GoogleTest from its Debian sources.
windows="$cross_build gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix
binutils-mingw-w64-x86-64 gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix binutils-mingw-w64-i686
nasm googletest"
# The page carries the Comic Neue font files.
web="cmake ninja-build emscripten fonts-comic-neue"
# OpenPGP signatures made with the maker's own GnuPG and checked as users check them (gpgv, and
# Sequoia's sqv); the apt repository's indexes written by apt-ftparchive.
signing="gnupg gpgv sqv apt-utils dpkg-dev"
# The release and sanitizer presets build every test and benchmark: GoogleTest, Google Benchmark,
# X11 and XCB for the start-up probe, XTEST and DAMAGE for the answer benchmark's clicks and
# frames, clang for the fuzzer, a virtual X server and tools to drive it, and the validators of
# the desktop files. No Windows tool: the Windows resources are tested with the Windows programs.
linux_tests="libgtest-dev libbenchmark-dev libx11-dev libxcb1-dev libxtst-dev libxdamage-dev
clang libclang-rt-14-dev xvfb xauth x11-utils xdotool desktop-file-utils appstream"
# The Debian source package: its build tools and checkers, and autopkgtest for its installed test.
# (dpkg-buildpackage builds it with the Linux tests, whose packages are its Build-Depends, and
# refuses to start without build-essential, which a fresh Debian system lacks.)
package="build-essential dpkg-dev debhelper lintian autopkgtest"
# The Windows installer: Debian's wixl, with msitools to read what it made and faketime to give
# it the changelog's date.
installer="wixl msitools faketime"
# Authenticode: osslsigncode signs and checks the Windows files (Debian 12 has 2.5, its backports
# 2.9; the release records which signed); the tests make a throwaway authority with openssl.
authenticode="osslsigncode openssl"
# Two releases compared: diffoscope shows a difference; reprotest builds the .deb with its
# variations, among them a shuffled file order (disorderfs), a faked clock (faketime) and another
# locale (locales-all holds them all).
reproducible="reprotest diffoscope disorderfs faketime locales-all"
# Debian's own test of a .deb's install, removal and purge, in a root debootstrap makes; the
# package's version comes from the changelog.
piuparts="piuparts debootstrap dpkg-dev"
# A release checked: its signatures, the Windows ones with the exes taken out of their zips and
# read as PKCS#7 with openssl.
verify="gnupg gpgv osslsigncode openssl unzip"
# The stand-in releases of the signing test: a tiny exe cross-compiled, signed with a throwaway
# certificate authority's certificate (made with openssl, dated with faketime), and zipped.
signing_tests="$signing $verify openssl faketime zip gcc-mingw-w64-x86-64-posix"
# A fresh Debian root, made by debootstrap; a copy of the tree reads the changelog's date.
fresh_root="debootstrap dpkg-dev"
# The apt repository served on the loopback to a fresh Debian root.
apt_test="$signing $fresh_root python3"
# A Raspberry Pi's architectures, cross-built with Debian's cross compilers against the libraries
# of the build's Build-Depends in that architecture, co-installed beside this machine's; qemu runs
# the programs built, their tests among them.
cross() { # ARCH
    echo "crossbuild-essential-$1 qt6-base-dev:$1 libjpeg-dev:$1 libgtest-dev:$1 libx11-dev:$1
qemu-user-static"
}
# The roots of other architectures run their programs under qemu, which binfmt_misc starts; the
# game is played on a virtual X server of this machine, driven by its tools, with the helper that
# closes windows built here.
apt_test_foreign="qemu-user-static binfmt-support xvfb xauth x11-utils xdotool g++ libx11-dev"
# The suites under load: four busy processes beside them.
load="stress-ng"
# The 64-bit Wine runs the 64-bit programs, with Windows' fonts and the fonts the window names;
# the installer's test makes the installer (wixl, and msitools and faketime to make it the same
# every time) and reads the registry Wine writes in UTF-16 (iconv, from libc-bin), and signs both
# as a release does.
windows_tests="wine wine64 fonts-wine fonts-comic-neue fonts-liberation2 xvfb xauth $installer
$authenticode"
# The page's browsers: Chromium and Firefox ESR run headless; WebKitGTK's WebDriver starts its
# MiniBrowser (libwebkit2gtk-4.1-0) in a virtual X server. The background's tests decode the tile
# as the desktop programs do, with this machine's compiler and libjpeg. The page's zip is made and
# unpacked as a release ships it.
web_tests="chromium firefox-esr webkit2gtk-driver xvfb g++ libjpeg-dev zip unzip"

# Node.js runs the page's build steps and its server, npm fetches the tests' pinned packages; a
# newer Node already on the PATH serves.
unless_on_path() {
    command -v "$1" >/dev/null 2>&1 || echo "$2"
}

[ $# -gt 0 ] || {
    sed -n '4,27s/^# \{0,1\}//p' "$0" >&2
    exit 2
}
# "all" stands for the test command's purposes, beside any others named with it.
purposes=""
for purpose in "$@"; do
    case $purpose in
    all) purposes="$purposes play windows web linux-tests arm64-tests package signing-tests \
windows-tests web-tests" ;;
    *) purposes="$purposes $purpose" ;;
    esac
done
packages=""
for purpose in $purposes; do
    case $purpose in
    play) packages="$packages $play" ;;
    windows) packages="$packages $windows" ;;
    web) packages="$packages $web $(unless_on_path node nodejs)" ;;
    linux-tests) packages="$packages $play $linux_tests" ;;
    package) packages="$packages $play $linux_tests $package" ;;
    load) packages="$packages $play $linux_tests $load" ;;
    release) packages="$packages $play $linux_tests $package $(cross arm64) $(cross armhf) $windows $web $installer $authenticode zip \
$(unless_on_path node nodejs)" ;;
    windows-tests) packages="$packages $windows $windows_tests" ;;
    web-tests) packages="$packages $web $web_tests $(unless_on_path node nodejs) \
$(unless_on_path npm npm)" ;;
    signing) packages="$packages $signing" ;;
    verify) packages="$packages $verify" ;;
    signing-tests) packages="$packages $signing_tests" ;;
    apt-test) packages="$packages $apt_test $apt_test_foreign" ;;
    stock-signing) packages="$packages $fresh_root" ;;
    arm64-tests) packages="$packages $play $linux_tests $(cross arm64)" ;;
    pi-packages) packages="$packages $play $linux_tests $package $(cross arm64) $(cross armhf)" ;;
    reproducible) packages="$packages $reproducible" ;;
    piuparts) packages="$packages $piuparts" ;;
    *)
        echo "install-deps.sh: unknown purpose '$purpose'" >&2
        exit 2
        ;;
    esac
done

missing=""
# A package installed for other architectures too (a cross build's libraries) lists once for each:
# NAME counts when installed for the machine's own architecture or for all, NAME:ARCH for ARCH.
native=$(dpkg --print-architecture)
# shellcheck disable=SC2086 # one word per package
for package in $(printf '%s\n' $packages | sort -u); do
    case $package in
    *:*) wanted=${package#*:} ;;
    *) wanted="$native|all" ;;
    esac
    dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "${package%%:*}" 2>/dev/null |
        grep -Eqx "($wanted) installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing:$missing"
# shellcheck disable=SC2086 # one word per package
for arch in $(printf '%s\n' $missing | sed -n 's/^.*://p' | sort -u); do
    dpkg --print-foreign-architectures | grep -qx "$arch" || $sudo dpkg --add-architecture "$arch"
done
$sudo apt-get update -qq
# shellcheck disable=SC2086 # one word per package
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
