#!/bin/sh
# Prints the shell block of a document that follows its marker
# <!-- run: NAME -->, exactly as the document shows it, so that what a
# reader is told to run is what CI runs: a block of sh, or of Windows' cmd
# (bat).
# Usage: doc_block.sh DOCUMENT NAME
set -eu
awk -v marker="<!-- run: $2 -->" '
    $0 == marker { found = 1; next }
    found == 1 && /^```(sh|bat)$/ { found = 2; next }
    found == 1 { exit 1 } # the block must follow its marker at once
    found == 2 && /^```$/ { done = 1; exit }
    found == 2 { print }
    END { if (!done) exit 1 }' "$1" || {
    echo "doc_block: no shell block after <!-- run: $2 --> in $1" >&2
    exit 1
}
