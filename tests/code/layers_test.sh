#!/bin/sh
# Which folders the files of each folder may include from, stated once
# here. The folders of src/ are layers, lowest first: each includes from
# itself and the layers below it, never from one above. harness/, bench/
# and fuzz/ stand on the two pure layers and the harness, never on the
# program, and nothing in src/ includes from them.
# Usage: layers_test.sh SOURCE_DIR
set -eu
cd "$1"
rules="src/output:output
src/conversions:output,conversions
src/program:output,conversions,program
harness:output,conversions,harness
harness/system:output,conversions,harness
bench:output,conversions,harness
fuzz:output,conversions,harness"
status=0
for dir in src/*/; do
    case " $(echo "$rules" | tr '\n' ' ')" in
    *" ${dir%/}:"*) ;;
    *) echo "layers test: ${dir%/} has no rule here" >&2; status=1 ;;
    esac
done
for rule in $rules; do
    dir=${rule%%:*}
    allowed=",${rule#*:},"
    files=$(find "$dir" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.hpp' \) | sort)
    if [ -z "$files" ]; then
        echo "layers test: $dir holds no source file" >&2
        status=1
        continue
    fi
    # shellcheck disable=SC2086,SC2013 # the file and folder names hold no blanks
    for included in $(grep -ho '^#include "[a-z_]*/' $files | sed 's/^#include "//; s#/$##' | sort -u); do
        case $allowed in
        *",$included,"*) ;;
        *)
            echo "layers test: $dir includes from $included/, which it may not:" >&2
            # shellcheck disable=SC2086 # the file names hold no blanks
            grep -n "^#include \"$included/" $files >&2
            status=1
            ;;
        esac
    done
done
[ $status -eq 0 ] && echo "layers test: src/, harness/, bench/ and fuzz/ include one way"
exit $status
