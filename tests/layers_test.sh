#!/bin/sh
# The folders of src/ are layers, lowest first: each file includes from its
# own folder and the folders below it, never from one above.
# Usage: layers_test.sh SRC_DIR
set -eu
cd "$1"
layers="output conversions program"
rank() {
    n=0
    for layer in $layers; do
        [ "$layer" = "$1" ] && { echo $n; return; }
        n=$((n + 1))
    done
    echo "layers test: src/$1 is not a known layer" >&2
    exit 1
}
status=0
for dir in */; do
    dir=${dir%/}
    own=$(rank "$dir")
    for included in $(grep -ho '^#include "[a-z_]*/' "$dir"/* | sed 's/^#include "//; s#/$##' | sort -u); do
        if [ "$(rank "$included")" -gt "$own" ]; then
            echo "layers test: src/$dir includes from src/$included, a layer above it:" >&2
            grep -n "^#include \"$included/" "$dir"/* >&2
            status=1
        fi
    done
done
[ $status -eq 0 ] && echo "layers test: $layers include one way"
exit $status
