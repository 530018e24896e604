#!/bin/sh
# The release files: every one that packaging/dist.sh promises is in DIST,
# SHA256SUMS vouches for each, each .deb is lintian-clean and each .rpm
# rpmlint-clean, and a clone of
# the same commit in a folder of another name makes the same bytes, file
# for file.
# Usage: dist_test.sh DIST_DIR [REPOSITORY]   (default: the one holding this script)
set -eu
dist=$(realpath "$1")
repo=${2:-$(git -C "$(dirname "$0")" rev-parse --show-toplevel)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { printf 'dist test: %s\n' "$1" >&2; exit 1; }

version=$(ls "$dist" | sed -n 's/^utf8hex-\(.*\)-x86_64-linux\.tar\.gz$/\1/p')
[ -n "$version" ] || fail "no x86_64 Linux archive in $dist"
for file in SHA256SUMS "utf8hex-$version.tar.gz" "utf8hex-$version-x86_64-windows.zip" \
    "utf8hex-$version-wasm32-wasi.wasm" "utf8hex-$version-web.zip"; do
    [ -f "$dist/$file" ] || fail "$dist lacks $file"
done
for cpu in x86_64 aarch64 armhf i686 s390x riscv64; do
    [ -f "$dist/utf8hex-$version-$cpu-linux.tar.gz" ] || fail "$dist lacks the $cpu archive"
done
for cpu in x86_64 arm64; do
    [ -f "$dist/utf8hex-$version-$cpu-macos-not-run.tar.gz" ] || fail "$dist lacks the $cpu macOS archive"
done
for architecture in amd64 arm64 armhf i386 s390x riscv64; do
    deb=$dist/utf8hex_${version}_$architecture.deb
    [ -f "$deb" ] || fail "$dist lacks the $architecture package"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$architecture" ] || fail "$deb is not for $architecture"
    lintian -EviIL +pedantic --fail-on error,warning,info,pedantic "$deb" >"$work/lintian" 2>&1 ||
        { cat "$work/lintian" >&2; fail "lintian finds fault with $deb"; }
done
for cpu in x86_64 aarch64; do
    rpm=$dist/utf8hex-$version-1.$cpu.rpm
    [ -f "$rpm" ] || fail "$dist lacks the $cpu .rpm"
    rpmlint -c "$repo/packaging/rpmlint.toml" "$rpm" >"$work/rpmlint" 2>&1 &&
        grep -q ' 0 errors, 0 warnings' "$work/rpmlint" ||
        { cat "$work/rpmlint" >&2; fail "rpmlint finds fault with $rpm"; }
done
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
[ "$(wc -l <"$dist/SHA256SUMS")" -eq "$(($(ls "$dist" | wc -l) - 1))" ] ||
    fail "SHA256SUMS does not name every file"

differ=
git clone -q "$repo" "$work/another-clone"
# The same Zig, which the first clone's build/zig holds.
mkdir "$work/another-clone/build"
[ ! -d "$repo/build/zig" ] || ln -s "$repo/build/zig" "$work/another-clone/build/zig"
(cd "$work/another-clone" && cmake --workflow --preset dist >"$work/dist.log" 2>&1) ||
    { tail -n 40 "$work/dist.log" >&2; fail "the second clone's release files fail"; }
for file in "$dist"/*; do
    cmp "$file" "$work/another-clone/build/dist/${file##*/}" || differ="$differ ${file##*/}"
done
[ -z "${differ-}" ] || fail "these differ between the two clones:$differ"

[ "$(ls "$work/another-clone/build/dist" | wc -l)" -eq "$(ls "$dist" | wc -l)" ] ||
    fail "the two clones make different sets of files"
echo "dist test: $(ls "$dist" | wc -l) release files, the same bytes from two clones"
