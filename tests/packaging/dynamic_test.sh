#!/usr/bin/env bash
# PACKAGING.md's block for the build that a distribution links
# dynamically, run as written in the checkout SOURCE_DIR, which builds it
# in build/dynamic and runs its ctest: every test passes, and ctest skips
# only the one PACKAGING.md names; the program is linked dynamically,
# needs libc.so.6 alone, and the build names no static licences.
# Usage: dynamic_test.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
cd "$1"
log=$scratch/dynamic.log

logged "$log" run_block PACKAGING.md dynamic
grep -E 'tests passed' "$log"
skipped=$(ctest_skipped "$log")
[ "$skipped" = StandardOutput.EveryByteArrivesWherePollIsRefused ] ||
    fail "the dynamic build skips other tests than PACKAGING.md says: $skipped"
tail -n 1 "$log"
grep -q 'dynamically linked' "$log" || fail "the block does not say the program is dynamically linked"
[ ! -d build/dynamic/licences ] || fail "a dynamic build names static licences"
needed=$(readelf -d build/dynamic/utf8hex | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ "$needed" = libc.so.6 ] || fail "the dynamic program needs more than libc.so.6: $needed"
