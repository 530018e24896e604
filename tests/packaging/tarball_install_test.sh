#!/usr/bin/env bash
# The README's install of a release tarball, and its uninstall, as it
# writes them, under a HOME of its own with a blank in its name and
# private folders: the Linux program installed and run, the folders left
# as they were, and nothing of it left after; and macOS's tarball,
# unpacked where it belongs by libarchive's tar, as macOS's is, never run.
# Usage: tarball_install_test.sh DIST_DIR
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
dist=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
need bsdtar libarchive-tools

blank_home
private_folders
HOME=$home run_block README.md install-release "$dist"
[ "$("$home/.local/bin/utf8hex" -c 41 E9)" = "41 C3 A9" ] || fail "the installed utf8hex does not print 41 C3 A9"
folders_as_they_were "the install"
HOME=$home run_block README.md uninstall-release "$dist"
left_nothing "$home/.local" "the uninstall"

blank_home
private_folders
shims=$(temporary)
ln -s "$(command -v bsdtar)" "$shims/tar"
HOME=$home run_block README.md install-macos "$dist"
file -b "$home/.local/bin/utf8hex" | grep -q '^Mach-O 64-bit arm64 executable' ||
    fail "the macOS install holds no arm64 program"
folders_as_they_were "the macOS install"
HOME=$home run_block README.md uninstall-macos "$dist"
left_nothing "$home/.local" "the macOS uninstall"
echo "the release tarballs install, for Linux and macOS, and go again"
