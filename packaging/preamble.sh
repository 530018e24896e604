# shellcheck shell=sh
# The start that every script of a package kind (packaging/KIND/*.sh)
# shares, sourced first thing, after set -eu, as
#     . "$(dirname "$0")/../preamble.sh"
# It holds the script to the Usage line of its opening comment, the one
# statement of its arguments: given fewer than that line names, or more
# where it names no "[...]" or "...", the script prints the line on
# standard error and exits with status 1, before it does anything else.
# Then it sets $top, the top of the checkout, from which the scripts name
# every file; gives need() (need.sh); and work_folder, which makes $work, a
# temporary folder removed however the script ends.

usage_line=$(sed -n 's/^# Usage: //p' "$0" | head -n 1)
usage() {
    echo "Usage: $usage_line" >&2
    exit 1
}
# The arguments the line names after the script's: each word one, up to
# the first that opens with "[" (the rest optional) or ends with "..."
# (one or more).
rule=$(printf '%s\n' "$usage_line" | awk '{
    for (i = 2; i <= NF; i++) {
        if ($i ~ /^\[/) { open = 1; break }
        needed++
        if ($i ~ /\.\.\.$/) { open = 1; break }
    }
    print needed + 0, (open ? "or more" : "exactly") }')
case $rule in
*"or more") [ $# -ge "${rule%% *}" ] || usage ;;
*) [ $# -eq "${rule%% *}" ] || usage ;;
esac

top=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=packaging/need.sh
. "$top/packaging/need.sh"

work_folder() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}
