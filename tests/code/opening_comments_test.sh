#!/bin/sh
# Every file of code opens with a comment that says its job, as
# CONTRIBUTING.md says: C++, JavaScript, shell, Python and CMake, each in
# its own form of comment, after the `#!` line where there is one.
# Usage: opening_comments_test.sh SOURCE_DIR
set -eu
cd "$1"
files=$(git ls-files 2>/dev/null || find . -path ./build -prune -o -path ./node_modules -prune -o \
    -type f -print | sed 's|^\./||')
[ -n "$files" ] || { echo "opening comments test: no file to read" >&2; exit 1; }
status=0
count=0
for file in $files; do
    case $file in
    *.cpp | *.hpp | *.js | *.mjs) comment='//' ;;
    *.sh | */PKGBUILD | *.cmake | CMakeLists.txt | */CMakeLists.txt | *.py) comment='#' ;;
    *)
        # shell scripts without a suffix, by their #! line
        head -n 1 "$file" | grep -q '^#!.*\<\(sh\|bash\)$' || continue
        comment='#'
        ;;
    esac
    # The first line, or the one after #!.
    first=$(awk 'NR == 1 && /^#!/ { next } { print; exit }' "$file")
    count=$((count + 1))
    case $file:$first in
    *.py:'"""'*) ;; # a Python module's own docstring
    *:"$comment "*) ;;
    *)
        echo "opening comments test: $file opens with '$first', not a comment that says its job" >&2
        status=1
        ;;
    esac
done
[ "$status" -eq 0 ] || exit 1
echo "opening comments test: all $count files of code open with a comment"
