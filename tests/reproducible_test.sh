#!/bin/sh
# The same commit gives the same bytes: two clones of it, in folders of
# different names and built a little apart in time, as the README says,
# give byte-identical programs and packages.
# Usage: reproducible_test.sh [REPOSITORY]   (default: the one holding this script)
set -eu
repo=${1:-$(git -C "$(dirname "$0")" rev-parse --show-toplevel)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { printf 'reproducible test: %s\n' "$1" >&2; exit 1; }

build() {
    git clone -q "$repo" "$1"
    (cd "$1" && cmake --workflow --preset release >/dev/null &&
        cd build/release && cpack -G DEB >/dev/null)
}
build "$work/first"
sleep 2
build "$work/a-second-clone-elsewhere"

for file in build/release/utf8hex build/release/utf8hex_*.deb; do
    first=$(ls "$work"/first/$file)
    second=$(ls "$work"/a-second-clone-elsewhere/$file)
    cmp "$first" "$second" || fail "$(basename "$first") differs between the two builds"
done
echo "reproducible test: program and package are byte for byte the same in both builds"
