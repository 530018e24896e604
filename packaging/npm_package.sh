#!/bin/sh
# Makes the npm package of the WebAssembly module of a WASI build:
# utf8hex-VERSION.tgz in OUT_DIR, as `npm pack` makes it, with the module,
# the command that runs it on node (packaging/npm/utf8hex.mjs), the README
# and the licences of an install of that build. The same npm makes the
# same bytes: npm pack gives every file one time stamp of its own.
# Usage: npm_package.sh WASI_BUILD_DIR OUT_DIR
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
cd "$(dirname "$0")/.."
. packaging/need.sh
need npm npm
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(cmake -P packaging/package_info.cmake "$build" version)
description=$(cmake -P packaging/package_info.cmake "$build" description)
. packaging/release_files.sh
cmake --install "$build" --prefix "$work/install" >/dev/null
package=$work/package
mkdir "$package"
sed "s|@VERSION@|$version|; s|@DESCRIPTION@|$description|" packaging/npm/package.json.in \
    >"$package/package.json"
cp packaging/npm/utf8hex.mjs "$build/utf8hex.wasm" "$work/install/share/doc/utf8hex/"* "$package/"
# The modes of the clone's files, whatever its umask, never reach the package.
chmod 644 "$package"/*
chmod 755 "$package/utf8hex.mjs"
# npm's cache and logs, of this run alone.
(cd "$package" && npm_config_cache=$work/cache npm pack --silent --no-update-notifier \
    --pack-destination "$work" >/dev/null)
mv "$work/$npm_file" "$out/"
echo "$out/$npm_file"
