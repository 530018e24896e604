#!/bin/sh
# Makes the npm packages, in OUT_DIR, as `npm pack` makes them: the main
# one, utf8hex-VERSION.tgz, of the WebAssembly module of a WASI build with
# the command (packaging/npm/utf8hex.mjs and command.mjs), its install
# script, the README and the licences of an install of that build; and
# for each TARGET given, one of the program installed under PREFIX, with
# its licences, declaring npm's os and cpu. The main one names a package
# of each of release_files.sh's npm targets among its optional
# dependencies. The same npm makes the same bytes: npm pack gives every
# file one time stamp of its own.
# Usage: npm_package.sh WASI_BUILD_DIR OUT_DIR [OS CPU PREFIX]...
set -eu
# shellcheck source=packaging/preamble.sh
. "$(dirname "$0")/../preamble.sh"
[ $((($# - 2) % 3)) -eq 0 ] || usage # three words a target
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
shift 2
here=$PWD
cd "$top"
need npm npm
work_folder

version='' description='' # the build's, read once
facts=$(cmake -P packaging/package_info.cmake "$build" version description)
eval "$facts"
. packaging/release_files.sh

# The folder $1 as a package, moved into OUT_DIR as $2. The modes of the
# clone's files, whatever its umask, never reach it.
pack() {
    find "$1" -type d -exec chmod 755 {} +
    find "$1" -type f -exec chmod 644 {} +
    find "$1" \( -name utf8hex -o -name utf8hex.mjs \) -type f -exec chmod 755 {} +
    # npm's cache and logs, of this run alone.
    (cd "$1" && npm_config_cache=$work/cache npm pack --silent --no-update-notifier \
        --pack-destination "$work" >/dev/null)
    mv "$work/$2" "$out/"
    echo "$out/$2"
}
fill() {
    sed "s|@VERSION@|$version|; s|@DESCRIPTION@|$description|; s|@OS@|$1|g; s|@CPU@|$2|g" "$3"
}

cmake --install "$build" --prefix "$work/install" >/dev/null
package=$work/package
mkdir "$package"
optional=$(printf '%s\n' "$npm_targets" | while read -r os cpu _; do
    printf '    "utf8hex-%s-%s": "%s",\n' "$os" "$cpu" "$version"; done | sed '$ s/,$//')
fill - - packaging/npm/package.json.in | awk -v optional="$optional" '
    $1 == "@OPTIONAL@" { print optional; next } { print }' >"$package/package.json"
cp packaging/npm/utf8hex.mjs packaging/npm/command.mjs packaging/npm/install.mjs \
    "$build/utf8hex.wasm" "$work/install/share/doc/utf8hex/"* "$package/"
pack "$package" "$npm_file"

while [ $# -ge 3 ]; do
    package=$work/$1-$2
    mkdir -p "$package/bin"
    prefix=$(cd "$here" && cd "$3" && pwd)
    fill "$1" "$2" packaging/npm/platform.json.in >"$package/package.json"
    cp "$prefix"/bin/utf8hex* "$package/bin/"
    find "$prefix" -name 'LICENSE*' -type f -exec cp {} "$package/" \;
    pack "$package" "$(npm_platform_file "$1" "$2")"
    shift 3
done
