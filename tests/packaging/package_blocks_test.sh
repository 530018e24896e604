#!/usr/bin/env bash
# PACKAGING.md's blocks that make and lint the .deb and the .rpm, run as
# written in the checkout SOURCE_DIR: lintian, down to its pedantic tags,
# says nothing but its one line as root, after the build's; rpmlint finds
# nothing, and cpack says its one line on standard error, and no other,
# as PACKAGING.md says.
# Usage: package_blocks_test.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
cd "$1"

logged "$scratch/deb.log" run_block PACKAGING.md deb
if [ "$(id -u)" -eq 0 ]; then
    [ "$(tail -n 1 "$scratch/deb.log")" = "running with root privileges is not recommended!" ] ||
        { tail -n 20 "$scratch/deb.log"; fail "lintian said more than PACKAGING.md says"; }
fi
echo "lintian: nothing to say, down to the pedantic tags"
run_block PACKAGING.md rpm 2>"$scratch/rpm.err" | tail -n 1
{ [ "$(wc -l <"$scratch/rpm.err")" -eq 1 ] && grep -qx 'CPackRPM: Will use GENERATED spec file: .*' "$scratch/rpm.err"; } ||
    { cat "$scratch/rpm.err"; fail "the rpm block said more on standard error than PACKAGING.md says"; }
