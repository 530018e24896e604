#!/bin/sh
# rpmlint on .rpm packages with this project's settings (rpmlint.toml):
# the packages pass only where it reports 0 errors and 0 warnings.
# PACKAGING.md's block and the release files' test both run it.
# Usage: rpmlint.sh RPM...
set -eu
# shellcheck source=packaging/preamble.sh
. "$(dirname "$0")/../preamble.sh"
need rpmlint rpmlint
report=$(rpmlint -c "$top/packaging/rpm/rpmlint.toml" "$@" 2>&1) || { echo "$report"; exit 1; }
echo "$report"
case $report in
*' 0 errors, 0 warnings'*) ;;
*) exit 1 ;;
esac
