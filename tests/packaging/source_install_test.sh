#!/usr/bin/env bash
# The README's install from source, of the release build in build/release
# of the checkout SOURCE_DIR, and its uninstall, as it writes them, under
# a HOME of its own with a blank in its name: the installed program runs,
# and the uninstall leaves nothing of it.
# Usage: source_install_test.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
cd "$1"
[ -x build/release/utf8hex ] || fail "$1 holds no release build, build/release"

blank_home
HOME=$home run_block README.md install-source
[ "$("$home/.local/bin/utf8hex" -c 41 E9)" = "41 C3 A9" ] || fail "the installed utf8hex does not print 41 C3 A9"
HOME=$home run_block README.md uninstall-source
left_nothing "$home/.local" "the uninstall"
echo "the install from source runs, and its uninstall leaves nothing"
