# shellcheck shell=sh
# The start that every script of a package kind (packaging/KIND/*.sh)
# shares, sourced first thing, after set -eu, as
#     . "$(dirname "$0")/../preamble.sh"
# It holds the script to the Usage line of its opening comment
# (packaging/usage.sh). Then it sets $top, the top of the checkout, from
# which the scripts name every file; gives need() (need.sh); and
# work_folder, which makes $work, a temporary folder removed however the
# script ends.

# shellcheck source=packaging/usage.sh
. "$(dirname "$0")/../usage.sh"

top=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=packaging/need.sh
. "$top/packaging/need.sh"

work_folder() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}
