#!/usr/bin/env bash
# The README's install of the .rpm, and its uninstall, as it writes them,
# by Debian's rpm in a root of its own: the stand-in for sudo stands in
# for the system too, and runs rpm there, not on this machine. The program
# runs there, and rpm -e leaves nothing of it.
# Usage: rpm_install_test.sh DIST_DIR
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
dist=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
need rpm rpm

manager_root rpm
logged "$scratch/install.log" run_block README.md install-rpm "$dist"
[ "$("$root/usr/bin/utf8hex" -c 41 E9)" = "41 C3 A9" ] || fail "the .rpm's utf8hex does not print 41 C3 A9"
logged "$scratch/uninstall.log" run_block README.md uninstall-rpm "$dist"
left_nothing "$root/usr" "rpm -e" share/zsh share/fish # which it owns with the shells
echo "the .rpm installs, runs and goes again"
