#!/bin/sh
# Does every commit of main have a version that sorts after the one before
# it, as dpkg compares them, on the same day too? Each pair of neighbours
# in the history is checked, with the same naming as the build's
# (cmake/version.cmake), and a snapshot against the release it follows.
# Usage: versions_test.sh SOURCE_DIR RELEASE
set -eu
cd "$1"
release=$2
version_of() { # COMMIT
    set -- "$1" "$(git log -1 --format=%ct "$1")" "$(git rev-list --count "$1")"
    cmake -DRELEASE="$release" -DEPOCH="$2" -DCOUNT="$3" -DCOMMIT="$(git rev-parse --short "$1")" \
        -P cmake/version.cmake 2>&1
}
commits=$(git rev-list --first-parent --reverse HEAD)
[ "$(printf '%s\n' "$commits" | wc -l)" -ge 2 ] || { echo "versions test: no history to read" >&2; exit 1; }
older=
pairs=0
same_day=0
for commit in $commits; do
    newer=$(version_of "$commit")
    if [ -n "$older" ]; then
        dpkg --compare-versions "$newer" gt "$older" ||
            { echo "versions test: $newer does not sort after $older" >&2; exit 1; }
        older_day=${older#*+git} newer_day=${newer#*+git}
        [ "${older_day%%.*}" != "${newer_day%%.*}" ] || same_day=$((same_day + 1))
        pairs=$((pairs + 1))
    fi
    older=$newer
done
next_release=${release%.*}.$((${release##*.} + 1))
dpkg --compare-versions "$newer" gt "$release" && dpkg --compare-versions "$newer" lt "$next_release" &&
    dpkg --compare-versions "$release+0unknown" lt "$newer" ||
    { echo "versions test: $newer is not between $release and the next release" >&2; exit 1; }
echo "versions test: $pairs neighbours of main sort in order, $same_day of them from one day"
