# shellcheck shell=sh
# Holds a script to the Usage line of its opening comment, the one
# statement of its arguments. Sourced with the script's arguments, first
# thing: given fewer than that line names, or more where it names no
# "[...]" or "...", the script prints the line on standard error and
# exits with status 1, before it does anything else. The packaging
# scripts source it through packaging/preamble.sh, the tests that
# .ci/run calls through arguments in tests/lib/ci_helpers.sh.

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
