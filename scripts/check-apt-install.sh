#!/bin/sh
# The apt repository as a Debian player meets it, in a fresh Debian root made by debootstrap: a
# release's .debs signed into a repository with a throwaway key (by scripts/sign-release.sh, as
# scripts/release.sh does), served over HTTP on the loopback, added as docs/install.md says, and
# installed; the installed game started on a virtual X server and played a short game with real X
# input (tests/qt/x11_window_test.sh); then the next version published into the same repository and
# taken by
# `apt-get update && apt-get upgrade`; then a repository whose Packages was changed after signing,
# and one signed by another key, each refused with nothing installed from it. The next versions are
# derived from the release's .deb (its version raised and bytes added at the end of the program,
# which the loader ignores), so that the installed program's bytes tell the versions apart. Runs as
# root and fetches the root's packages from Debian's archive (a few minutes; the packages are kept
# under build/check-apt-install-cache/ for the next run). With --arch ARCH (arm64 or armhf, as on a
# Raspberry Pi), the root is that architecture's, its programs run under qemu-user through
# binfmt_misc (mounted if it is not), and the repository holds every architecture's .debs, as a
# release publishes it. Each step prints its time.
# Usage: scripts/check-apt-install.sh [--arch ARCH] [DIST] (default: this machine's, and dist/)
#   CHECK_APT_MIRROR names another Debian mirror (default http://deb.debian.org/debian).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
native=$(dpkg --print-architecture)
arch=$native dist=$root/dist
while [ $# -gt 0 ]; do
    case $1 in
    --arch)
        [ $# -gt 1 ] || usage "[--arch ARCH] [DIST]"
        arch=$2
        shift
        ;;
    -*) usage "[--arch ARCH] [DIST]" ;;
    *) dist=$1 ;;
    esac
    shift
done
"$root/scripts/install-deps.sh" apt-test
dist=$(cd "$dist" && pwd)
# shellcheck source=/dev/null # the machine's own release file
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=${CHECK_APT_MIRROR:-http://deb.debian.org/debian}

deb=$(find "$dist" -maxdepth 1 -name "pintaro_*_$arch.deb" | head -n 1)
[ -n "$deb" ] || fail "no pintaro_*_$arch.deb in $dist; scripts/release.sh makes it"
version=$(dpkg-deb -f "$deb" Version)
next=$(echo "$version" | awk -F. -v OFS=. '{ $NF = $NF + 1; print }')
after=$(echo "$next" | awk -F. -v OFS=. '{ $NF = $NF + 1; print }')

cache=$root/build/check-apt-install-cache
work=$root/build/check-apt-install-$arch
target=$work/root
server=""
unmount() {
    for mount in "$target/var/cache/apt/archives" "$target/proc"; do
        ! mountpoint -q "$mount" || umount "$mount"
    done
}
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    unmount
    gpgconf --kill gpg-agent 2>/dev/null || true
    rm -rf "$work/gnupg"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# A run stopped short may have left its mounts: the cache must not be deleted through them.
unmount
rm -rf "$work"
mkdir -p "$work" "$cache/archives"
log=$work/check-apt-install.log
: >"$log"

# Throwaway keys, in a GnuPG home of the test's own, deleted at the end.
export GNUPGHOME="$work/gnupg"
mkdir -m 700 "$GNUPGHOME"
release_key=$(sh "$root/tests/throwaway.sh" key "Pintaro test release")
other_key=$(sh "$root/tests/throwaway.sh" key "Someone else")

# Each step's time, from the start of the check.
started=$(date +%s)
step() {
    echo "[$(($(date +%s) - started)) s] $*"
}

# Another architecture's programs run under qemu-user, which the kernel starts for them once
# binfmt_misc is mounted and qemu's formats are enabled.
if [ "$arch" != "$native" ]; then
    mountpoint -q /proc/sys/fs/binfmt_misc ||
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    update-binfmts --enable "qemu-$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_CPU 2>/dev/null)" ||
        fail "update-binfmts could not enable qemu for $arch"
fi

step "A fresh Debian $codename $arch root in $target (log: $log)"
tarball=$cache/$codename-$arch-minbase.tar
if [ ! -f "$tarball" ]; then
    debootstrap --arch="$arch" --variant=minbase --make-tarball="$tarball.part" "$codename" \
        "$work/make-tarball" "$mirror" >>"$log" 2>&1 ||
        fail "debootstrap could not fetch $codename for $arch; see $log"
    mv "$tarball.part" "$tarball"
fi
debootstrap --arch="$arch" --variant=minbase --unpack-tarball="$tarball" "$codename" "$target" \
    "$mirror" >>"$log" 2>&1 || fail "debootstrap could not make the root; see $log"
mount -t proc proc "$target/proc"
# The packages the game depends on, fetched once for every run.
mount --bind "$cache/archives" "$target/var/cache/apt/archives"
cp /etc/resolv.conf "$target/etc/resolv.conf"
in_root() {
    chroot "$target" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"
}

# A release of VERSION holding DEB, its date an hour after the last, signed into the published
# repository (none for the first) by KEY; published then in its place, as a host's folder is.
www=$work/www
mkdir -p "$www"
epoch=$(release_epoch)
publish() { # NAME KEY PUBLISHED-REPOSITORY DEB...
    name=$1 key=$2 published=$3
    shift 3
    epoch=$((epoch + 3600))
    mkdir -p "$work/$name"
    cp "$@" "$work/$name/"
    (cd "$work/$name" && sha256sum -- *.deb >SHA256SUMS)
    SOURCE_DATE_EPOCH=$epoch PINTARO_RELEASE_KEY=$key PINTARO_APT_REPOSITORY=$published \
        "$root/scripts/sign-release.sh" "$work/$name" >>"$log" 2>&1 ||
        fail "sign-release.sh could not publish $name; see $log"
    rm -rf "$www/apt"
    cp -R "$work/$name/apt" "$www/apt"
}

# The release's .deb as version VERSION, with bytes of its own at the end of the program.
derive() { # VERSION OUT.deb
    tree=$work/derived-$1
    dpkg-deb -R "$deb" "$tree"
    sed -i "s/^Version: .*/Version: $1/" "$tree/DEBIAN/control"
    printf '\npintaro %s\n' "$1" >>"$tree/usr/games/pintaro"
    sum=$(cd "$tree" && md5sum usr/games/pintaro)
    sed -i "s|^[0-9a-f]*  usr/games/pintaro\$|$sum|" "$tree/DEBIAN/md5sums"
    dpkg-deb --root-owner-group -b "$tree" "$2" >/dev/null
}
derive "$next" "$work/pintaro_${next}_$arch.deb"
derive "$after" "$work/pintaro_${after}_$arch.deb"

# The loopback server, on a port the system picks; it says which once it listens.
python3 -u -m http.server --bind 127.0.0.1 --directory "$www" 0 >"$work/server.log" 2>&1 &
server=$!
waited=0
until port=$(sed -n 's/^Serving HTTP on 127.0.0.1 port \([0-9]*\).*/\1/p' "$work/server.log") &&
    [ -n "$port" ]; do
    kill -0 "$server" 2>/dev/null || fail "the HTTP server stopped: $(cat "$work/server.log")"
    [ "$waited" -lt 600 ] || fail "the HTTP server did not say its port in 60 s"
    sleep 0.1
    waited=$((waited + 1))
done

installed() { # VERSION: the root holds VERSION, its program byte for byte
    # shellcheck disable=SC2016 # dpkg-query's own field
    saw=$(in_root dpkg-query -W -f '${Version}' pintaro 2>/dev/null || echo none)
    [ "$saw" = "$1" ] || fail "$2: expected pintaro $1 installed, saw $saw"
    case $1 in
    "$version") package=$deb ;;
    *) package=$work/pintaro_$1_$arch.deb ;;
    esac
    dpkg-deb --fsys-tarfile "$package" | tar -xOf - ./usr/games/pintaro >"$work/expected-program"
    cmp -s "$work/expected-program" "$target/usr/games/pintaro" ||
        fail "$2: /usr/games/pintaro is not the bytes of $(basename "$package")"
}

# The installed game, started in the root as its desktop entry starts it, on a virtual X server
# of this machine (the root reaches it through the server's abstract socket, with its cookie copied
# in), and a short game played with real X input: the start, answers and their verdict boxes.
play() {
    [ -x "$work/x11_close_window" ] ||
        g++ -o "$work/x11_close_window" "$root/tests/qt/x11_close_window.cpp" -lX11
    entry=$target/usr/share/applications/$app_id.desktop
    [ -f "$entry" ] || fail "the installed package has no desktop entry $entry"
    program=$(sed -n 's/^Exec=//p' "$entry")
    cat >"$work/pintaro-in-root" <<EOF
#!/bin/sh
cp "\$XAUTHORITY" "$target/tmp/Xauthority"
exec chroot "$target" env DISPLAY="\$DISPLAY" XAUTHORITY=/tmp/Xauthority "$program"
EOF
    chmod +x "$work/pintaro-in-root"
    xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
        "$root/tests/qt/x11_window_test.sh" "$work/pintaro-in-root" "$work/x11_close_window" \
        >"$work/play.log" 2>&1 || fail "the game installed in the root did not play: $(cat "$work/play.log")"
}
app_id=$(project_name PINTARO_APP_ID)

# Version N's repository, holding every architecture's .debs, added as docs/install.md tells a
# player, then the game installed.
publish release-n "$release_key" "" "$dist"/*.deb
cp "$work/release-n/pintaro-release-key.gpg" "$target/etc/apt/keyrings/pintaro.gpg"
chmod 644 "$target/etc/apt/keyrings/pintaro.gpg"
echo "deb [signed-by=/etc/apt/keyrings/pintaro.gpg] http://127.0.0.1:$port/apt ./" \
    >"$target/etc/apt/sources.list.d/pintaro.list"
step "Installing pintaro $version from the repository"
in_root apt-get update >>"$log" 2>&1 || fail "apt-get update of version $version's repository; see $log"
in_root apt-get install -y --no-install-recommends pintaro >>"$log" 2>&1 ||
    fail "apt-get install pintaro from version $version's repository; see $log"
installed "$version" "the first install"
step "Playing a short game with the installed pintaro $version on a virtual X server"
play
step "Played: $(grep -c '^ok:' "$work/play.log") checks of the window passed"

step "Upgrading to $next, published into the same repository"
publish release-next "$release_key" "$www/apt" "$work/pintaro_${next}_$arch.deb"
in_root apt-get update >>"$log" 2>&1 || fail "apt-get update of version $next's repository; see $log"
in_root apt-get upgrade -y >>"$log" 2>&1 || fail "apt-get upgrade to $next; see $log"
installed "$next" "apt-get upgrade"
step "Upgraded to $next"
# The repository the next version was published into still serves every architecture's first.
for published in "$dist"/*.deb; do
    grep -qx "Filename: pool/$(basename "$published")" "$www/apt/Packages" ||
        fail "$(basename "$published") is no longer in the repository version $next was published into"
done

# apt refuses a repository by keeping its last good lists, with an error (a wrong digest) or only a
# warning (a bad signature, when earlier lists are there): what counts is its message and that
# nothing of the new lists becomes a candidate.
refused() { # WHAT EXPECTED-MESSAGE
    in_root apt-get update >"$work/update.log" 2>&1 || true
    cat "$work/update.log" >>"$log"
    grep -q "$2" "$work/update.log" ||
        fail "$1: expected apt-get update to say '$2', saw: $(grep '^[EW]:' "$work/update.log")"
    in_root apt-get upgrade -y >>"$log" 2>&1 || fail "$1: apt-get upgrade failed; see $log"
    installed "$next" "$1"
    candidate=$(in_root apt-cache policy pintaro | sed -n 's/^ *Candidate: //p')
    [ "$candidate" = "$next" ] || fail "$1: expected the candidate to stay $next, saw $candidate"
    echo "Refused, nothing installed: $1"
}

publish release-changed "$release_key" "$www/apt" "$work/pintaro_${after}_$arch.deb"
sed -i "s/^Version: $after\$/Version: $after+changed/" "$www/apt/Packages"
refused "Packages changed after signing" "Hash Sum mismatch\|unexpected size"

publish release-other-key "$other_key" "" "$work/pintaro_${after}_$arch.deb"
refused "a repository signed by another key" "NO_PUBKEY\|not signed"
step "apt on $arch: installed $version, played, upgraded to $next, refused a changed and a foreign repository"
