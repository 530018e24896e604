#!/usr/bin/env bash
# bench/compare runs in a clone of the checkout SOURCE_DIR whose path
# holds a blank, for one short round, and prints a row for each of its 8
# cases.
# Usage: bench_blank_path_test.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
cd "$1"

clone="$(temporary)/a checkout"
git clone -q . "$clone"
(cd "$clone" && ROUNDS=1 RUNS=3 bench/compare) >"$scratch/bench.log" ||
    { cat "$scratch/bench.log"; fail "bench/compare does not run where the path holds a blank"; }
[ "$(grep -c ' ms ' "$scratch/bench.log")" -eq 8 ] ||
    { cat "$scratch/bench.log"; fail "bench/compare printed other than a row for each of its 8 cases"; }
echo "bench/compare: its 8 rows, from a path with a blank"
