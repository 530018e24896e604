#!/usr/bin/env bash
# PACKAGING.md's blocks that make the source tarball and the Arch package
# in build/release of the checkout SOURCE_DIR, each run where a link to a
# file of the user's stands in its file's place: the file takes the
# link's place, of this user's own, and leaves the user's file as it was.
# Usage: linked_over_test.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
cd "$1"
[ -d build/release ] || fail "$1 holds no release build, build/release"

# Runs the command after $1, which makes build/release/$1, where a link to
# a file of the user's stands, and fails where it wrote through the link
# or left it, or left a file that another user owns.
linked_over() {
    local name=$1 users
    shift
    users=$(temporary)/users-file
    echo "the user's own" >"$users"
    ln -sfn "$users" "build/release/$name"
    "$@"
    [ "$(cat "$users")" = "the user's own" ] || fail "making $name wrote through a link in its place"
    { [ -f "build/release/$name" ] && [ ! -L "build/release/$name" ]; } || fail "making $name left a link in its place"
    [ -O "build/release/$name" ] || fail "build/release/$name is owned by $(stat -c %U "build/release/$name")"
}

# shellcheck disable=SC2034 # release_files.sh reads it
version='' # the build's
facts=$(cmake -P packaging/package_info.cmake build/release version)
eval "$facts"
. packaging/release_files.sh
# shellcheck disable=SC2154 # release_files.sh sets them
linked_over "$source_file" run_block PACKAGING.md source-tarball
# shellcheck disable=SC2154
linked_over "$arch_file" run_block PACKAGING.md arch
echo "the source tarball and the Arch package each take the place of a link, and leave its file"
