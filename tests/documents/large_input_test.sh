#!/bin/sh
# GUIDE.md's recipe for input of any size, run as it is written there on
# files that are not valid UTF-8: it must give exactly the items of one call
# with all the bytes, and never a command line over the system's limit;
# and GNU xargs, which the manual page says the recipe is for, cuts a
# sequence as the page says.
# Usage: large_input_test.sh PROGRAM SOURCE_DIR
set -eu
program=$(realpath -- "$1")
cd "$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sh tests/documents/doc_block.sh GUIDE.md 'recipe: large input' >"$work/recipe.sh"
if ! grep -q FILE "$work/recipe.sh"; then
    echo "large input test: the recipe in GUIDE.md names no FILE" >&2
    exit 1
fi
mkdir "$work/bin"
ln -s "$program" "$work/bin/utf8hex"
# The user's login shell may be one that reads the recipe's words otherwise
# (fish, tcsh): here it is one that fails whenever it is used.
printf '#!/bin/sh\necho "the login shell was used: $*" >&2\nexit 1\n' >"$work/not-posix"
chmod +x "$work/not-posix"

recipe() {
    sed "s#FILE#$1#" "$work/recipe.sh" | SHELL="$work/not-posix" PATH="$work/bin:$PATH" sh -eu
}
fail() {
    echo "large input test: $*" >&2
    exit 1
}

# A cut-off sequence takes the next character as its continuation.
printf 'A\303A\342\202B' >"$work/cut"
[ "$(recipe "$work/cut")" = "0041 00C1 2082" ] || fail "cut-off sequences: $(recipe "$work/cut")"

# 120,000 bytes, every value equally likely (a fixed seed), against one call
# with all of them, which still fits the system's limit.
LC_ALL=C awk 'BEGIN { srand(20261222); for (i = 0; i < 120000; i++) printf "%c", int(rand() * 256) }' \
    >"$work/random"
[ "$(wc -c <"$work/random")" -eq 120000 ] || fail "the random file is not 120,000 bytes"
# shellcheck disable=SC2046 # one argument per byte
expected=$("$program" -e $(od -An -v -tx1 "$work/random"))
got=$(recipe "$work/random")
{ [ -n "$got" ] && [ "$got" = "$expected" ]; } || fail "random bytes give other items than one call"

# 300,000 continuation bytes: far too many for one call, and one XXXX each.
head -c 300000 /dev/zero | tr '\0' '\200' >"$work/continuations"
got=$(recipe "$work/continuations" | tr ' ' '\n' | sort | uniq -c | awk '{ print $1, $2 }')
[ "$got" = "300000 XXXX" ] || fail "continuation bytes give: $got"

# What the recipe is for, as the manual page says: GNU xargs splits at
# about 43,000 two-digit bytes, and where that is in the middle of a
# sequence, it gives XXXX at the end of one call and at the start of the
# next. Of 50,000 two-byte sequences, with an ASCII byte before them or
# not, one of the two is cut at the end of the first call.
if xargs --version 2>/dev/null | grep -q GNU; then
    cut=
    for before in '' A; do
        LC_ALL=C awk -v before="$before" \
            'BEGIN { printf "%s", before; for (i = 0; i < 50000; i++) printf "\303\251" }' \
            >"$work/two-byte"
        od -An -v -tx1 "$work/two-byte" | xargs "$program" -e >"$work/xargs" ||
            fail "xargs utf8hex -e fails"
        items=$(head -n 1 "$work/xargs" | wc -w)
        { [ "$items" -ge 21000 ] && [ "$items" -le 23000 ]; } ||
            fail "xargs's first call gave $items items, not those of about 43,000 bytes"
        if head -n 1 "$work/xargs" | grep -q ' XXXX$'; then
            sed -n 2p "$work/xargs" | grep -q '^XXXX ' ||
                fail "a sequence cut by xargs gives XXXX in the first call but not in the next"
            cut=yes
        fi
    done
    [ -n "$cut" ] || fail "xargs cut no sequence"
fi

echo "large input test: the recipe gives one call's items, at any size"
