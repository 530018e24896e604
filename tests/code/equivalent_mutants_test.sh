#!/bin/sh
# Every line that tests/code/equivalent_mutants.md names is still in its file:
# a list entry "- `FILE`: `LINE`" is checked with LINE as a fixed string.
# usage: equivalent_mutants_test.sh PROJECT_DIR
set -eu
cd "$1"
list=tests/code/equivalent_mutants.md
entries=$(sed -n 's/^- `\(src\/[^`]*\)`: `\(.*\)`$/\1\t\2/p' "$list")
[ -n "$entries" ] || { echo "$list names no line"; exit 1; }
failed=0
count=0
tab=$(printf '\t')
while IFS="$tab" read -r file line; do
    count=$((count + 1))
    if ! grep -qF -- "$line" "$file"; then
        echo "$list: $file no longer has: $line"
        failed=1
    fi
done <<END
$entries
END
[ "$failed" -eq 0 ] || exit 1
echo "equivalent mutants: all $count lines named are still in their files"
