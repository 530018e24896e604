#!/bin/sh
# Prints each link of a Markdown document that leads nowhere, one a line:
# a link that is not to the web (PATH, PATH#ANCHOR or #ANCHOR) must lead to
# a file beside the document, and an anchor to one of that file's headings,
# as GitHub names them. A document NAME.gz is read as its text.
# Usage: doc_links.sh DOCUMENT
set -eu
doc=$1
[ -r "$doc" ] || { echo "$doc cannot be read"; exit 1; }
text() { # FILE
    case $1 in
    *.gz) gzip -dc "$1" ;;
    *) cat "$1" ;;
    esac
}
anchors() { # FILE
    text "$1" | awk '/^```/ { code = !code } !code && /^#+ / {
        sub(/^#+ /, ""); s = tolower($0); gsub(/[^a-z0-9 _-]/, "", s); gsub(/ /, "-", s); print s }'
}
folder=$(dirname "$doc")
text "$doc" | grep -o '](\([^)]*\))' | sed 's/^](\(.*\))$/\1/' | { grep -v '^[a-z]*:' || true; } |
    while IFS= read -r link; do
        path=${link%%#*}
        target=$doc
        [ -z "$path" ] || target=$folder/$path
        if [ ! -e "$target" ]; then
            echo "$link leads to no file"
        elif [ "$link" != "$path" ] && ! anchors "$target" | grep -qx "${link#*#}"; then
            echo "$link leads to no heading"
        fi
    done
