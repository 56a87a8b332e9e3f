# A fresh Debian root as a new machine of this machine's release starts: made by debootstrap
# (minbase), with the apt sources a Debian installation writes (the release, its updates and its
# security updates; no backports) and nothing else installed. Sourced by the checks that run in
# one (scripts/check-apt-install.sh, scripts/check-stock-signing.sh), which need root, after
# scripts/lib.sh.
# The base system is fetched once into CACHE/CODENAME-minbase.tar and the packages installed in a
# root are kept in CACHE/archives/ for the next root (a cache only: nothing comes preinstalled).
#   make_debian_root TARGET CACHE LOG [MIRROR]  makes the root at TARGET (it must not exist), with
#                                               /proc, /sys and /dev mounted in it
#   in_root COMMAND...                          runs COMMAND in that root, as root, in C.UTF-8
#   unmount_debian_root TARGET                  unmounts everything under TARGET (also what an
#                                               earlier run stopped short left mounted)
# shellcheck shell=sh

unmount_debian_root() { # TARGET
    mounted_under "$1" | while read -r mount; do umount "$mount" || umount -l "$mount"; done
    [ -z "$(mounted_under "$1")" ] || fail "could not unmount $(mounted_under "$1")"
}
mounted_under() { # TARGET: the mount points under TARGET, the deepest first
    awk -v target="$(realpath -m "$1")" 'index($2, target "/") == 1 { print $2 }' /proc/mounts |
        sort -r
}

make_debian_root() { # TARGET CACHE LOG [MIRROR]
    debian_root=$1
    mirror=${4:-http://deb.debian.org/debian}
    # shellcheck source=/dev/null # the machine's own release file
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mkdir -p "$2/archives"
    tarball=$2/$codename-minbase.tar
    if [ ! -f "$tarball" ]; then
        rm -rf "$2/make-tarball"
        debootstrap --variant=minbase --make-tarball="$tarball.part" "$codename" "$2/make-tarball" \
            "$mirror" >>"$3" 2>&1 || fail "debootstrap could not fetch $codename; see $3"
        rm -rf "$2/make-tarball"
        mv "$tarball.part" "$tarball"
    fi
    debootstrap --variant=minbase --unpack-tarball="$tarball" "$codename" "$debian_root" "$mirror" \
        >>"$3" 2>&1 || fail "debootstrap could not make the root; see $3"
    rm -f "$debian_root/etc/apt/sources.list"
    for suite in "$codename" "$codename-updates"; do
        echo "deb $mirror $suite main" >>"$debian_root/etc/apt/sources.list"
    done
    echo "deb http://security.debian.org/debian-security $codename-security main" \
        >>"$debian_root/etc/apt/sources.list"
    cp /etc/resolv.conf "$debian_root/etc/resolv.conf"
    mount -t proc proc "$debian_root/proc"
    mount -t sysfs sysfs "$debian_root/sys"
    for mount in dev dev/pts dev/shm; do
        mount --bind "/$mount" "$debian_root/$mount"
    done
    mount --bind "$2/archives" "$debian_root/var/cache/apt/archives"
}

in_root() {
    chroot "$debian_root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 HOME=/root "$@"
}
