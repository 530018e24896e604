#!/usr/bin/env bash
# packaging/arch/.SRCINFO is what makepkg --printsrcinfo writes for the
# PKGBUILD beside it, and the PKGBUILD gives this release and the
# project's description. makepkg refuses root, and writes in its folder:
# it runs in one of its own, as nobody where this runs as root.
# Usage: srcinfo_test.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
cd "$1"
command -v makepkg >/dev/null || fail "needs makepkg: apt-get install pacman-package-manager"

# Outside $scratch, which nobody cannot enter.
folder=$(mktemp -d)
stoppers+=("rm -rf '$folder'")
cp packaging/arch/PKGBUILD "$folder/"
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$folder"
    (cd "$folder" && setpriv --reuid=nobody --regid=nogroup --clear-groups makepkg --printsrcinfo) >"$scratch/srcinfo"
else
    (cd "$folder" && makepkg --printsrcinfo) >"$scratch/srcinfo"
fi
cmp -s "$scratch/srcinfo" packaging/arch/.SRCINFO ||
    fail "packaging/arch/.SRCINFO is not what makepkg --printsrcinfo writes: $(diff packaging/arch/.SRCINFO "$scratch/srcinfo")"
release=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)
{ grep -qx "_version=$release" packaging/arch/PKGBUILD && grep -qx "pkgver=$release" packaging/arch/PKGBUILD; } ||
    fail "packaging/arch/PKGBUILD is not of the release $release"
description=$(sed -n 's/^ *DESCRIPTION "\(.*\)"$/\1/p' CMakeLists.txt)
grep -qxF "pkgdesc='$description'" packaging/arch/PKGBUILD ||
    fail "packaging/arch/PKGBUILD's pkgdesc is not CMakeLists.txt's description, '$description'"
echo "packaging/arch/.SRCINFO: as makepkg --printsrcinfo writes it, of the release $release"
