#!/usr/bin/env bash
# The README's install of the Arch package, and its removal, as it writes
# them, by pacman in a root of its own: the stand-in for sudo runs pacman
# there, and the user's "y" answers it. The package holds the program,
# its page, completions, licences and README; the program tests pass
# against what it installed; pacman -R leaves nothing.
# Usage: arch_install_test.sh DIST_DIR CHECK_BUILD
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
dist=$(cd "$1" && pwd)
check=$(cd "$2" && pwd)
cd "$(dirname "$0")/../.."
need pacman pacman-package-manager

manager_root pacman
mkdir -p "$root/var/lib/pacman"
logged "$scratch/install.log" run_block README.md install-arch "$dist" <<<y
for file in bin/utf8hex share/man/man1/utf8hex.1.gz share/bash-completion/completions/utf8hex \
    share/zsh/site-functions/_utf8hex share/fish/vendor_completions.d/utf8hex.fish \
    share/licenses/utf8hex/LICENSE share/licenses/utf8hex/LICENSE.musl share/doc/utf8hex/README.md; do
    [ -f "$root/usr/$file" ] || fail "the Arch package holds no /usr/$file"
done
UTF8HEX_PROGRAM=$root/usr/bin/utf8hex "$check/tests/program/program_tests" --gtest_brief=1
logged "$scratch/uninstall.log" run_block README.md uninstall-arch "$dist" <<<y
[ ! -e "$root/usr" ] || fail "pacman -R left $(find "$root/usr" | head -n 3)"
echo "the Arch package installs, runs and goes again"
