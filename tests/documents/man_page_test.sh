#!/bin/sh
# Renders the manual page, fails on any warning from groff, and checks that
# it documents both mode flags and every exit status.
# Usage: man_page_test.sh PAGE
set -eu
page=$1

warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
    printf 'groff warns about %s:\n%s\n' "$page" "$warnings" >&2
    exit 1
fi

text=$(groff -man -Tascii -P-cbou "$page")
fail() { printf '%s: %s\n' "$page" "$1" >&2; exit 1; }
section() { printf '%s\n' "$text" | awk -v name="$1" '/^[A-Z]/ { on = ($0 == name) } on'; }

for flag in -c -e; do
    section SYNOPSIS | grep -q -- "utf8hex $flag" || fail "the synopsis lacks $flag"
    section DESCRIPTION | grep -q -- "^ *$flag  *[A-Z]" || fail "the description lacks $flag"
done
status=$(section 'EXIT STATUS')
for code in 0 1; do
    printf '%s\n' "$status" | grep -q "^ *$code  " || fail "exit status $code is not documented"
done
printf '%s\n' "$status" | grep -q 'usage text' || fail "the usage exit status is not explained"
printf '%s\n' "$status" | tr -s ' \n' ' ' | grep -q 'utf8hex: write error: reason' ||
    fail "the write error is not documented"
# At 80 columns the footer shows the whole version, apart from the date.
version=$(sed -n 's/^\.TH UTF8HEX 1 "[^"]*" "\([^"]*\)".*/\1/p' "$page")
footer=$(groff -man -Tascii -rLL=80n -P-cbou "$page" | grep -v '^$' | tail -n 1)
case $footer in
"$version  "*" UTF8HEX(1)") ;;
*) fail "at 80 columns the footer is '$footer', not the version $version and the date" ;;
esac
echo "man page: no warnings, both flags and every exit status documented, the whole version in the footer"
