#!/bin/sh
# A preset that builds with Zig, configured where there is no Zig, stops
# with one error, the line that installs Zig, and nothing after it.
# Usage: zig_missing_test.sh SOURCE_DIR
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$1"
if cmake --preset wasi -B "$work/build" -DUTF8HEX_ZIG=/bin/false >"$work/out" 2>"$work/err"; then
    echo "zig missing test: the wasi preset configured without Zig" >&2
    exit 1
fi
# CMake folds a message at 80 columns: read it as one line.
tr -s ' \n' '  ' <"$work/err" | grep -q 'needs Zig .*: cmake -P cmake/zig.cmake' ||
    { cat "$work/err" >&2; echo "zig missing test: no line says how to install Zig" >&2; exit 1; }
[ "$(grep -c 'CMake Error' "$work/err")" -eq 1 ] ||
    { cat "$work/err" >&2; echo "zig missing test: more errors follow the line" >&2; exit 1; }
echo "zig missing test: one line says how to install Zig, and nothing follows it"
