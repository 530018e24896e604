#!/bin/sh
# The release files: every one that packaging/release_files.sh names for
# this commit's version is in DIST, and nothing else is; each holds the
# licences of what its program links, and the archives, the installer and
# the npm package what PACKAGING.md says besides; SHA256SUMS vouches for
# each, each .deb is lintian-clean and each .rpm rpmlint-clean, and a
# clone of the same commit in a folder of another name makes the same
# bytes, file for file.
# Usage: dist_test.sh DIST_DIR [REPOSITORY]   (default: the one holding this script)
set -eu
dist=$(realpath "$1")
repo=$(realpath "${2:-$(git -C "$(dirname "$0")" rev-parse --show-toplevel)}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { printf 'dist test: %s\n' "$1" >&2; exit 1; }
cd "$repo"
# The tools this reads the files with, before it reads any.
. packaging/need.sh
need lintian lintian
need rpmlint rpmlint
need rpm rpm
need rpm2cpio rpm
need cpio cpio
need unzip unzip
need dpkg-deb dpkg
need file file
need msiextract msitools
need bsdtar libarchive-tools
need twine twine

# The files of this commit's version: every release file, and nothing else.
cmake --preset release -B "$work/config" >"$work/config.log" 2>&1 ||
    { cat "$work/config.log" >&2; fail "the release preset does not configure"; }
version='' # the build's
facts=$(cmake -P packaging/package_info.cmake "$work/config" version)
eval "$facts"
. packaging/release_files.sh
made=$(release_files && package_files)
for file in $made; do
    [ -f "$dist/$file" ] || fail "$dist lacks $file"
done
for path in "$dist"/*; do
    printf '%s\n' "$made" | grep -qxF "${path##*/}" ||
        fail "$dist holds ${path##*/}, which is no release file"
done

# Each release file carries the licence of the C library (and runtime) its
# program links, by a line of that licence's own.
has_notice() { # FILE NAME LINE: FILE's licence NAME holds LINE
    grep -q -F "$3" "$work/$2" || fail "$1 lacks the licence of $2, or it lacks \"$3\""
}
from_tar() { tar -xzf "$1" -O --wildcards "*/share/doc/utf8hex/LICENSE.$2" >"$work/$2" || true; }
from_zip() { unzip -p "$1" "*/LICENSE.$2" >"$work/$2" || true; }

# Every Linux target, with its archive, its .deb and its .rpm, each with a
# static program on musl of at most 64 KiB.
limit=65536
for cpu in $linux_cpus; do
    archive=$dist/$(linux_folder "$cpu").tar.gz
    from_tar "$archive" musl
    has_notice "$archive" musl "Rich Felker"
    tar -xzf "$archive" -O --wildcards '*/bin/utf8hex' >"$work/program"
    size=$(stat -c %s "$work/program")
    [ "$size" -le "$limit" ] || fail "the $cpu program is $size bytes, more than $limit"
    file -b "$work/program" | grep -q 'statically linked' || fail "the $cpu program is not static"
done
set -- "$dist"/*.deb
[ $# -eq "$(echo "$linux_cpus" | wc -w)" ] || fail "$# .deb files for the targets $linux_cpus"
for deb; do
    sh packaging/deb/lintian.sh "$deb" >"$work/lintian" 2>&1 ||
        { cat "$work/lintian" >&2; fail "lintian finds fault with $deb"; }
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/utf8hex/copyright >"$work/musl"
    has_notice "$deb" musl "Rich Felker"
done
[ "$(for deb in "$dist"/*.deb; do dpkg-deb -f "$deb" Architecture; done | sort -u | wc -l)" -eq $# ] ||
    fail "two .deb files are for one architecture"
set -- "$dist"/*.rpm
[ $# -eq "$(echo "$linux_cpus" | wc -w)" ] || fail "$# .rpm files for the targets $linux_cpus"
for rpm; do
    sh packaging/rpm/rpmlint.sh "$rpm" >"$work/rpmlint" 2>&1 ||
        { cat "$work/rpmlint" >&2; fail "rpmlint finds fault with $rpm"; }
    rpm -qp --licensefiles "$rpm" 2>/dev/null | grep -q '/LICENSE\.musl$' ||
        fail "$rpm does not mark LICENSE.musl as a licence"
    rpm2cpio "$rpm" | (cd "$work" && cpio -i --quiet --to-stdout '*/LICENSE.musl') >"$work/musl"
    has_notice "$rpm" musl "Rich Felker"
done

zip=$dist/$windows_folder.zip
from_zip "$zip" mingw-w64
has_notice "$zip" mingw-w64 "the mingw-w64 project"
# The installer, the Arch package and the npm package, each with the
# licences of its program: the Windows program's, the musl program's where
# Arch keeps licences, and the module's.
msiextract -C "$work/msi" "$dist/$msi_file" >/dev/null
cp "$work/msi/utf8hex/LICENSE.mingw-w64" "$work/mingw-w64" 2>/dev/null || true
has_notice "$dist/$msi_file" mingw-w64 "the mingw-w64 project"
bsdtar -xOf "$dist/$arch_file" usr/share/licenses/utf8hex/LICENSE.musl >"$work/musl" || true
has_notice "$dist/$arch_file" musl "Rich Felker"
tar -xzOf "$dist/$npm_file" package/LICENSE.wasi-libc >"$work/wasi-libc" || true
has_notice "$dist/$npm_file" wasi-libc "wasi-libc as a whole is multi-licensed"
# Each wheel: the program of its archive as its script, with the licence
# of musl, and metadata that twine passes.
for cpu in $linux_cpus; do
    wheel=$dist/$(wheel_file "$(wheel_cpu "$cpu")")
    tar -xzOf "$dist/$(linux_folder "$cpu").tar.gz" --wildcards '*/bin/utf8hex' >"$work/want"
    unzip -p "$wheel" "utf8hex-$version.data/scripts/utf8hex" >"$work/got" || true
    cmp -s "$work/want" "$work/got" || fail "$wheel does not hold the program of its archive"
    unzip -p "$wheel" "utf8hex-$version.dist-info/licenses/LICENSE.musl" >"$work/musl" || true
    has_notice "$wheel" musl "Rich Felker"
done
twine check --strict "$dist"/*.whl >"$work/twine" 2>&1 || { cat "$work/twine" >&2; fail "twine check fails a wheel"; }

# Each npm package of a program: the program of its archive, with its
# licences, for npm's os and cpu of it.
while read -r os cpu release; do
    package=$dist/$(npm_platform_file "$os" "$cpu")
    if [ "$release" = windows ]; then
        program=utf8hex.exe licence=mingw-w64 line="the mingw-w64 project"
        unzip -p "$dist/$windows_folder.zip" "*/bin/$program" >"$work/want"
    else
        program=utf8hex licence=musl line="Rich Felker"
        tar -xzOf "$dist/$(linux_folder "$release").tar.gz" --wildcards "*/bin/$program" >"$work/want"
    fi
    tar -xzOf "$package" "package/bin/$program" >"$work/got" || true
    cmp -s "$work/want" "$work/got" || fail "$package does not hold the program of its archive"
    tar -xzOf "$package" "package/LICENSE.$licence" >"$work/$licence" || true
    has_notice "$package" "$licence" "$line"
    tar -xzOf "$package" package/package.json | tr -d ' \n' |
        grep -qF "\"os\":[\"$os\"],\"cpu\":[\"$cpu\"]" || fail "$package is not for npm's $os on $cpu"
done <<EOF
$npm_targets
EOF

zip=$dist/$web_folder.zip
from_zip "$zip" wasi-libc
has_notice "$zip" wasi-libc "wasi-libc as a whole is multi-licensed"
# and the texts that licence sends its reader to, beside it.
# shellcheck disable=SC2013 # a name a word: none holds a blank
for named in $(grep -o 'LICENSE-[A-Z][A-Z-]*[A-Z]' "$work/wasi-libc" | sort -u); do
    unzip -l "$zip" "*/LICENSE.wasi-libc-${named#LICENSE-}" >/dev/null ||
        fail "$zip lacks $named, which its licence of wasi-libc names"
done
# The names the page shows come from Unicode's database, under its licence.
from_zip "$zip" unicode
has_notice "$zip" unicode "UNICODE, INC. LICENSE AGREEMENT"
for cpu in $macos_cpus; do
    from_tar "$dist/$(macos_folder "$cpu").tar.gz" zig
    has_notice "the $cpu macOS archive" zig "Copyright (c) Zig contributors"
done

# What each archive and installer holds beside its licences, as
# PACKAGING.md says: holds WHAT FILE..., with the names it holds on
# standard input, one a line, folders and licences among them.
holds() {
    what=$1
    shift
    names=$(grep -v -e '^$' -e '/$' -e '\(^\|/\)LICENSE[^/]*$' | LC_ALL=C sort | paste -s -d ' ')
    expected=$(printf '%s\n' "$@" | LC_ALL=C sort | paste -s -d ' ')
    [ "$names" = "$expected" ] || fail "$what holds $names, not $expected"
}
documents="share/doc/utf8hex/README.md share/doc/utf8hex/GUIDE.md"
# shellcheck disable=SC2086 # one word a file
for archive in $(for cpu in $linux_cpus; do linux_folder "$cpu"; done) \
    $(for cpu in $macos_cpus; do macos_folder "$cpu"; done); do
    tar -tzf "$dist/$archive.tar.gz" | sed 's|^[^/]*/||' | holds "$archive.tar.gz" bin/utf8hex \
        share/man/man1/utf8hex.1.gz share/bash-completion/completions/utf8hex \
        share/zsh/site-functions/_utf8hex share/fish/vendor_completions.d/utf8hex.fish $documents
done
# shellcheck disable=SC2086
unzip -Z1 "$dist/$windows_folder.zip" | sed 's|^[^/]*/||' | holds "$windows_folder.zip" bin/utf8hex.exe $documents
(cd "$work/msi/utf8hex" && find . -type f | sed 's|^\./||') | holds "$msi_file" utf8hex.exe README.md GUIDE.md
tar -tzf "$dist/$npm_file" | sed 's|^package/||' |
    holds "$npm_file" package.json utf8hex.mjs command.mjs install.mjs utf8hex.wasm README.md GUIDE.md

(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
for path in "$dist"/*; do
    [ "${path##*/}" = SHA256SUMS ] || cut -c 67- "$dist/SHA256SUMS" | grep -qxF "${path##*/}" ||
        fail "SHA256SUMS does not name ${path##*/}"
done

differ=
git clone -q "$repo" "$work/another-clone"
# The same Zig, which the first clone's node_modules holds.
[ ! -d "$repo/node_modules" ] || ln -s "$repo/node_modules" "$work/another-clone/node_modules"
(cd "$work/another-clone" && sh packaging/dist.sh build/dist >"$work/dist.log" 2>&1) ||
    { tail -n 40 "$work/dist.log" >&2; fail "the second clone's release files fail"; }
for path in "$dist"/*; do
    cmp "$path" "$work/another-clone/build/dist/${path##*/}" || differ="$differ ${path##*/}"
done
for path in "$work/another-clone/build/dist"/*; do
    [ -e "$dist/${path##*/}" ] || differ="$differ ${path##*/}"
done
[ -z "${differ-}" ] || fail "these differ between the two clones:$differ"
set -- "$dist"/*
echo "dist test: $# release files, the same bytes from two clones"
