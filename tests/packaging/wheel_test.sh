#!/bin/sh
# The wheel of a build, as packaging/wheel/wheel.py makes it: the same bytes
# from two runs, whatever the times and modes of the installed files;
# every entry stamped with SOURCE_DATE_EPOCH, or 1980-01-01 where that is
# earlier, as a zip holds no earlier time; and the program a script that
# runs.
# Usage: wheel_test.sh SOURCE_DIR BUILD_DIR
set -eu
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "wheel test: $*" >&2; exit 1; }
cmake --install "$build" --prefix "$work/prefix" >/dev/null
wheel() { # EPOCH FOLDER: the wheel made with SOURCE_DATE_EPOCH=EPOCH in FOLDER
    mkdir "$work/$2"
    SOURCE_DATE_EPOCH=$1 python3 "$source/packaging/wheel/wheel.py" "$work/prefix" 1.0.0 "a description" x86_64 "$work/$2"
}
# The stamps and modes of each entry, one a line, as a zip reader sees them.
entries() {
    python3 -c 'import sys, zipfile
for e in zipfile.ZipFile(sys.argv[1]).infolist():
    print(e.filename, "%04d-%02d-%02d %02d:%02d:%02d" % e.date_time, oct(e.external_attr >> 16))' "$1"
}

first=$(wheel 0 first)
touch -d @1234567890 "$work/prefix/bin/utf8hex" "$work/prefix/share/doc/utf8hex/LICENSE"
chmod 700 "$work/prefix/bin/utf8hex"
second=$(wheel 315532799 second)
cmp -s "$first" "$second" || fail "two wheels of one build, before 1980, differ"
entries "$first" >"$work/entries"
[ "$(awk '{ print $2, $3 }' "$work/entries" | sort -u)" = "1980-01-01 00:00:00" ] ||
    fail "a wheel of a time before 1980 has entries of other times: $(cat "$work/entries")"
grep -qx 'utf8hex-1.0.0.data/scripts/utf8hex .* 0o100755' "$work/entries" ||
    fail "the wheel's script does not run: $(grep scripts "$work/entries")"
[ "$(entries "$(wheel 1800000000 later)" | awk '{ print $2, $3 }' | sort -u)" = "2027-01-15 08:00:00" ] ||
    fail "a wheel does not take the time of SOURCE_DATE_EPOCH"
echo "wheel test: the same bytes twice, every entry of SOURCE_DATE_EPOCH, or of 1980 where it is earlier"
