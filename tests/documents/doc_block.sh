#!/bin/sh
# Prints the fenced block that follows the marker <!-- MARKER --> of a
# document, exactly as the document shows it, and where the marker stands
# more than once, each such block in turn. So what a reader is shown is
# what the tests run: `run: NAME` marks a block that .ci/run, or a test
# it calls, runs; `example` the console examples recipes_test.sh runs.
# Usage: doc_block.sh DOCUMENT MARKER
set -eu
awk -v marker="<!-- $2 -->" '
    $0 == marker { after = 1; next }
    after && /^```[a-z]+$/ { after = 0; inside = 1; found = 1; next }
    after { exit 1 } # the block must follow its marker at once
    inside && /^```$/ { inside = 0; next }
    inside { print }
    END { if (!found || after || inside) exit 1 }' "$1" || {
    echo "doc_block.sh: no block after <!-- $2 --> in $1" >&2
    exit 1
}
