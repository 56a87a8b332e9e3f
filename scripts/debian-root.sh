# A fresh Debian root as a new machine of this machine's release starts: made by debootstrap
# (minbase), with the apt sources a Debian installation writes (the release, its updates and its
# security updates; no backports) and nothing else installed. Sourced by the checks that run in
# one (scripts/check-apt-install.sh, scripts/check-stock-signing.sh), which need root, after
# scripts/lib.sh.
# The base system is fetched once into CACHE/CODENAME-ARCH-minbase.tar and the packages installed
# in a root are kept in CACHE/archives/ for the next root (a cache only: nothing comes
# preinstalled).
#   make_debian_root TARGET CACHE LOG [MIRROR [ARCH]]
#                                               makes the root at TARGET (it must not exist), with
#                                               /proc, /sys and /dev mounted in it; of ARCH (this
#                                               machine's by default), whose programs then run
#                                               under qemu-user through binfmt_misc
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

make_debian_root() { # TARGET CACHE LOG [MIRROR [ARCH]]
    debian_root=$1
    mirror=${4:-http://deb.debian.org/debian}
    root_arch=${5:-$(dpkg --print-architecture)}
    # shellcheck source=/dev/null # the machine's own release file
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    [ "$root_arch" = "$(dpkg --print-architecture)" ] || run_foreign_programs "$root_arch"
    mkdir -p "$2/archives"
    tarball=$2/$codename-$root_arch-minbase.tar
    if [ ! -f "$tarball" ]; then
        rm -rf "$2/make-tarball"
        debootstrap --arch="$root_arch" --variant=minbase --make-tarball="$tarball.part" \
            "$codename" "$2/make-tarball" "$mirror" >>"$3" 2>&1 ||
            fail "debootstrap could not fetch $codename for $root_arch; see $3"
        rm -rf "$2/make-tarball"
        mv "$tarball.part" "$tarball"
    fi
    debootstrap --arch="$root_arch" --variant=minbase --unpack-tarball="$tarball" "$codename" \
        "$debian_root" "$mirror" >>"$3" 2>&1 || fail "debootstrap could not make the root; see $3"
    rm -f "$debian_root/etc/apt/sources.list"
    for suite in "$codename" "$codename-updates"; do
        echo "deb $mirror $suite main" >>"$debian_root/etc/apt/sources.list"
    done
    echo "deb http://security.debian.org/debian-security $codename-security main" \
        >>"$debian_root/etc/apt/sources.list"
    # The root reaches the network as this machine does: through its resolver, trusting the
    # certificate authorities added to this machine (a proxy's, where one stands between it and
    # the Internet), which the root's ca-certificates takes in once it is installed.
    cp /etc/resolv.conf "$debian_root/etc/resolv.conf"
    if [ -d /usr/local/share/ca-certificates ]; then
        mkdir -p "$debian_root/usr/local/share/ca-certificates"
        find /usr/local/share/ca-certificates -name '*.crt' -exec cp {} \
            "$debian_root/usr/local/share/ca-certificates/" \;
    fi
    mount -t proc proc "$debian_root/proc"
    mount -t sysfs sysfs "$debian_root/sys"
    for mount in dev dev/pts dev/shm; do
        mount --bind "/$mount" "$debian_root/$mount"
    done
    mount --bind "$2/archives" "$debian_root/var/cache/apt/archives"
}

# Another architecture's programs run under qemu-user, which the kernel starts for them once
# binfmt_misc is mounted and qemu's formats are enabled.
run_foreign_programs() { # ARCH
    mountpoint -q /proc/sys/fs/binfmt_misc ||
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    update-binfmts --enable "qemu-$(dpkg-architecture -a"$1" -qDEB_HOST_GNU_CPU 2>/dev/null)" ||
        fail "update-binfmts could not enable qemu for $1"
}

in_root() {
    chroot "$debian_root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 HOME=/root "$@"
}
