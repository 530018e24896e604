#!/bin/sh
# Makes the Arch Linux package of a configured build's source tarball
# (cmake --build BUILD_DIR --target source_tarball makes it):
# utf8hex-PKGVER-1-x86_64.pkg.tar.zst in OUT_DIR. makepkg builds it from
# packaging/arch/PKGBUILD, set to the build's version and the tarball's
# checksum. The same commit gives the same bytes.
#
# makepkg refuses to run as root, so for root it runs as nobody. Every
# time in the package is SOURCE_DATE_EPOCH. Its build record names the
# folder it was built in, so that folder is always /mnt: a mount
# namespace of its own lays this run's folder over /mnt, unseen outside.
# A user who is not root needs user namespaces for that, which Debian's
# kernel gives.
# Usage: arch_package.sh BUILD_DIR OUT_DIR
set -eu
# shellcheck source=packaging/preamble.sh
. "$(dirname "$0")/../preamble.sh"
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
cd "$top"
need makepkg pacman-package-manager
need fakeroot fakeroot
need zstd zstd
need unshare util-linux
need setpriv util-linux
version='' epoch='' maintainer='' # the build's, read once
facts=$(cmake -P packaging/package_info.cmake "$build" version epoch maintainer)
eval "$facts"
. packaging/release_files.sh
work_folder

tarball=$build/$source_file
[ -f "$tarball" ] || { echo "arch_package.sh: no $tarball (cmake --build $1 --target source_tarball)" >&2; exit 1; }
mkdir "$work/arch"
cp "$tarball" "$work/arch/"
sum=$(sha256sum "$tarball" | cut -d ' ' -f 1)
sed "s/^_version=.*/_version=$version/; s/^pkgver=.*/pkgver=$(pacman_version "$version")/
     s/^sha256sums=.*/sha256sums=('$sum')/" packaging/arch/PKGBUILD >"$work/arch/PKGBUILD"
# In the namespace, where mount needs root, makepkg runs as a user: nobody
# where this runs as root, else this user again, in a user namespace of
# its own.
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$work/arch"
    namespaces=--mount
    set -- setpriv --reuid=nobody --regid=nogroup --clear-groups
else
    namespaces="--map-root-user --mount"
    set -- unshare --map-user="$(id -u)" --map-group="$(id -g)"
fi
# shellcheck disable=SC2086 # one word a flag
SOURCE_DATE_EPOCH=$epoch PACKAGER=$maintainer PKGEXT=.pkg.tar.zst \
    unshare $namespaces --propagation private sh -c 'mount --bind "$0" /mnt && cd /mnt && exec "$@"' \
    "$work/arch" "$@" makepkg --nodeps --noconfirm >"$work/makepkg.log" 2>&1 ||
    { cat "$work/makepkg.log" >&2; exit 1; }
# Copied out of makepkg's folder, where nobody may own it, and moved into
# place, never written through a link that stands there.
cp "$work/arch/$arch_file" "$work/$arch_file"
mv -f "$work/$arch_file" "$out/"
echo "$out/$arch_file"
