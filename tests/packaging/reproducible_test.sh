#!/bin/sh
# The same commit gives the same bytes: two clones of it, in folders of
# different names and built a little apart in time, as PACKAGING.md says,
# and the source tarball made from it, give byte-identical programs and
# packages, .deb and .rpm; each .deb is lintian-clean, down to the pedantic
# tags.
# Usage: reproducible_test.sh [REPOSITORY]   (default: the one holding this script)
set -eu
repo=${1:-$(git -C "$(dirname "$0")" rev-parse --show-toplevel)}
cd "$repo"
repo=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { printf 'reproducible test: %s\n' "$1" >&2; exit 1; }
. packaging/need.sh
need git git
need lintian lintian
need rpmbuild rpm

build_tree() {
    (cd "$1" && cmake --workflow --preset release >/dev/null)
    (cd "$1/build/release" && cpack -G 'DEB;RPM' >cpack.log 2>&1) ||
        { cat "$1/build/release/cpack.log" >&2; fail "cpack cannot make the packages of $1"; }
    sh packaging/deb/lintian.sh "$1"/build/release/utf8hex_*.deb >"$1.lintian" 2>&1 ||
        { cat "$1.lintian" >&2; fail "lintian finds fault with the package of $1"; }
}
build() {
    git clone -q "$repo" "$1"
    build_tree "$1"
}
build "$work/first"
sleep 2
build "$work/a-second-clone-elsewhere"

# The source tarball of the first clone, unpacked elsewhere, with no git.
(cd "$work/first" && cmake --build build/release --target source_tarball >/dev/null)
tarball=$(ls "$work"/first/build/release/utf8hex-*.tar.gz)
mkdir "$work/from-tarball"
tar -xzf "$tarball" -C "$work/from-tarball"
unpacked=$(ls -d "$work"/from-tarball/utf8hex-*)
[ ! -e "$unpacked/.git" ] || fail "the source tarball holds a git repository"
build_tree "$unpacked"

# The tarball itself is the same when made again.
cp "$tarball" "$work/first.tar.gz"
(cd "$work/first" && cmake --build build/release --target source_tarball >/dev/null)
cmp "$tarball" "$work/first.tar.gz" || fail "the source tarball differs when made again"

for first in "$work"/first/build/release/utf8hex "$work"/first/build/release/utf8hex_*.deb \
    "$work"/first/build/release/utf8hex-*.rpm; do
    file=${first#"$work/first/"}
    for other in "$work/a-second-clone-elsewhere" "$unpacked"; do
        cmp "$first" "$other/$file" || fail "$file differs between $work/first and $other"
    done
done
echo "reproducible test: program and package are the same bytes from two clones and the source tarball"
