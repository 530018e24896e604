#!/bin/sh
# The release files: every one that packaging/dist.sh promises is in DIST,
# each with the licences of what its program links, SHA256SUMS vouches for
# each, each .deb is lintian-clean and each .rpm rpmlint-clean, and a clone
# of the same commit in a folder of another name makes the same bytes, file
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
for cpu in x86_64 arm64; do
    [ -f "$dist/utf8hex-$version-$cpu-macos-not-run.tar.gz" ] || fail "$dist lacks the $cpu macOS archive"
done

# Each release file carries the licence of the C library (and runtime) its
# program links, by a line of that licence's own.
has_notice() { # FILE NAME LINE: FILE's licence NAME holds LINE
    grep -q -F "$3" "$work/$2" || fail "$1 lacks the licence of $2, or it lacks \"$3\""
}
from_tar() { tar -xzf "$1" -O --wildcards "*/share/doc/utf8hex/LICENSE.$2" >"$work/$2" || true; }
from_zip() { unzip -p "$1" "*/LICENSE.$2" >"$work/$2" || true; }

# Every Linux target: x86-64 and each linux-CPU preset, with its archive,
# its .deb and its .rpm, each with a program on musl of at most 64 KiB.
targets=x86_64
for preset in $(sh "$repo/packaging/linux_presets.sh"); do
    targets="$targets ${preset#linux-}"
done
for cpu in $targets; do
    archive=$dist/utf8hex-$version-$cpu-linux.tar.gz
    [ -f "$archive" ] || fail "$dist lacks the $cpu archive"
    from_tar "$archive" musl
    has_notice "$archive" musl "Rich Felker"
    tar -xzf "$archive" -O --wildcards '*/bin/utf8hex' >"$work/program"
    size=$(stat -c %s "$work/program")
    [ "$size" -le 65536 ] || fail "the $cpu program is $size bytes, more than 64 KiB"
    file -b "$work/program" | grep -q 'statically linked' || fail "the $cpu program is not static"
done
set -- "$dist"/*.deb
[ $# -eq "$(echo $targets | wc -w)" ] || fail "$# .deb files for the targets $targets"
for deb; do
    lintian -EviIL +pedantic --fail-on error,warning,info,pedantic "$deb" >"$work/lintian" 2>&1 ||
        { cat "$work/lintian" >&2; fail "lintian finds fault with $deb"; }
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/utf8hex/copyright >"$work/musl"
    has_notice "$deb" musl "Rich Felker"
done
[ "$(for deb in "$dist"/*.deb; do dpkg-deb -f "$deb" Architecture; done | sort -u | wc -l)" -eq $# ] ||
    fail "two .deb files are for one architecture"
set -- "$dist"/*.rpm
[ $# -eq "$(echo $targets | wc -w)" ] || fail "$# .rpm files for the targets $targets"
for rpm; do
    rpmlint -c "$repo/packaging/rpmlint.toml" "$rpm" >"$work/rpmlint" 2>&1 &&
        grep -q ' 0 errors, 0 warnings' "$work/rpmlint" ||
        { cat "$work/rpmlint" >&2; fail "rpmlint finds fault with $rpm"; }
    rpm -qp --licensefiles "$rpm" 2>/dev/null | grep -q '/LICENSE\.musl$' ||
        fail "$rpm does not mark LICENSE.musl as a licence"
    rpm2cpio "$rpm" | (cd "$work" && cpio -i --quiet --to-stdout '*/LICENSE.musl') >"$work/musl"
    has_notice "$rpm" musl "Rich Felker"
done

zip=$dist/utf8hex-$version-x86_64-windows.zip
from_zip "$zip" mingw-w64
has_notice "$zip" mingw-w64 "the mingw-w64 project"
zip=$dist/utf8hex-$version-web.zip
from_zip "$zip" wasi-libc
has_notice "$zip" wasi-libc "wasi-libc as a whole is multi-licensed"
# and the texts that licence sends its reader to, beside it.
for named in $(grep -o 'LICENSE-[A-Z][A-Z-]*[A-Z]' "$work/wasi-libc" | sort -u); do
    unzip -l "$zip" "*/LICENSE.wasi-libc-${named#LICENSE-}" >/dev/null ||
        fail "$zip lacks $named, which its licence of wasi-libc names"
done
for cpu in x86_64 arm64; do
    from_tar "$dist/utf8hex-$version-$cpu-macos-not-run.tar.gz" zig
    has_notice "the $cpu macOS archive" zig "Copyright (c) Zig contributors"
done

(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
[ "$(wc -l <"$dist/SHA256SUMS")" -eq "$(($(ls "$dist" | wc -l) - 1))" ] ||
    fail "SHA256SUMS does not name every file"

differ=
git clone -q "$repo" "$work/another-clone"
# The same Zig, which the first clone's build/zig holds.
mkdir "$work/another-clone/build"
[ ! -d "$repo/build/zig" ] || ln -s "$repo/build/zig" "$work/another-clone/build/zig"
(cd "$work/another-clone" && sh packaging/dist.sh build/dist >"$work/dist.log" 2>&1) ||
    { tail -n 40 "$work/dist.log" >&2; fail "the second clone's release files fail"; }
for file in "$dist"/*; do
    cmp "$file" "$work/another-clone/build/dist/${file##*/}" || differ="$differ ${file##*/}"
done
[ -z "${differ-}" ] || fail "these differ between the two clones:$differ"

[ "$(ls "$work/another-clone/build/dist" | wc -l)" -eq "$(ls "$dist" | wc -l)" ] ||
    fail "the two clones make different sets of files"
echo "dist test: $(ls "$dist" | wc -l) release files, the same bytes from two clones"
