#!/usr/bin/env bash
# The README's install of the Debian package, and its removal, as it
# writes them, on this machine itself: it runs as root, where no utf8hex
# package is installed already, so that it removes only what it put
# there. apt asks before it removes: the answer is the user's "y".
# Usage: deb_install_test.sh DIST_DIR
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
dist=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."

[ "$(id -u)" -eq 0 ] || fail "installs the Debian package on this machine: it runs as root"
! dpkg -s utf8hex >/dev/null 2>&1 || fail "a utf8hex package is installed already: remove it first"
logged "$scratch/install.log" run_block README.md install-deb "$dist" <<<y
[ "$(/usr/bin/utf8hex -c 41 E9)" = "41 C3 A9" ] || fail "the Debian package's utf8hex does not print 41 C3 A9"
logged "$scratch/uninstall.log" run_block README.md uninstall-deb "$dist" <<<y
[ ! -e /usr/bin/utf8hex ] || fail "apt remove left the program behind"
echo "the Debian package installs, runs and goes again"
