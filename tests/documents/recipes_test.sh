#!/bin/sh
# Runs every command of the user's documents' console examples, as written
# there, and checks that each prints exactly the lines shown under it, byte
# for byte; and so every example of their tables: each "`COMMAND` prints
# `LINE`", and each row of bytes with the line beside it.
# Usage: recipes_test.sh PROGRAM SOURCE_DIR
set -eu
program=$(realpath -- "$1")
cd "$2"
documents="README.md GUIDE.md"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/run"
ln -s "$program" "$work/bin/utf8hex"

# The console examples, in order: "$ command" lines, each followed by the
# lines it prints.
for document in $documents; do
    sh tests/documents/doc_block.sh "$document" example
done >"$work/block"
commands=$(grep -c '^\$ ' "$work/block" || true)

# What the recipes run besides the tool.
. packaging/need.sh
need xxd xxd
need od coreutils
need sed sed
need grep grep
need xargs findutils

# Each command's output, standard error with it, must be the shown lines
# byte for byte, each with its newline, and nothing more.
failed=0
check() { # the command, and the file of what it should print
    (cd "$work/run" && PATH="$work/bin:$PATH" sh -c "$1") >"$work/got" 2>&1 || true
    if ! cmp -s "$work/got" "$2"; then
        printf 'recipes test: $ %s\nprinted:\n%s\ninstead of:\n%s\n' "$1" "$(od -c "$work/got")" \
            "$(od -c "$2")" >&2
        failed=1
    fi
}
command=
: >"$work/expected"
while IFS= read -r line; do
    case $line in
    '$ '*)
        [ -z "$command" ] || check "$command" "$work/expected"
        command=${line#'$ '}
        : >"$work/expected"
        ;;
    *) printf '%s\n' "$line" >>"$work/expected" ;;
    esac
done <"$work/block"
check "$command" "$work/expected"

# The tables' examples, as COMMAND, a tab and LINE, one a line.
tab=$(printf '\t')
# shellcheck disable=SC2086 # one word a document
grep -ho '`utf8hex [^`]*` prints `[^`]*`' $documents |
    sed 's/^`\(.*\)` prints `\(.*\)`$/\1\t\2/' >"$work/examples"
[ -s "$work/examples" ] || { echo "recipes test: no \"prints\" example in $documents" >&2; exit 1; }
# shellcheck disable=SC2086 # one word a document
awk -F '|' '/^\| bytes \| output \|/ { on = 1; next } on && !/^\|/ { on = 0 }
    on && /^\| `/ { n = split($2, bytes, /`, `/); split($3, line, /`, `/)
        for (i = 1; i <= n; i++) { gsub(/^ *`|` *$/, "", bytes[i]); gsub(/^ *`|` *$/, "", line[i])
            print "utf8hex -e " bytes[i] "\t" line[i] } }' $documents >"$work/rows"
[ -s "$work/rows" ] || { echo "recipes test: no table of bytes in $documents" >&2; exit 1; }
examples=0
while IFS="$tab" read -r command line; do
    printf '%s\n' "$line" >"$work/expected"
    check "$command" "$work/expected"
    examples=$((examples + 1))
done <<END
$(cat "$work/examples" "$work/rows")
END
[ $failed -eq 0 ] || exit 1
echo "recipes test: all $commands commands, and the $examples examples of the tables, in" \
    "$documents, print what they show"
