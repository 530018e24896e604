#!/bin/sh
# Every script of packaging/ that takes arguments, and every test that
# .ci/run calls with arguments, run without them or with a wrong number, says the Usage line of its opening comment
# or docstring on standard error, exits non-zero, and prints and makes
# nothing. The table names each such script, as it is run, with arguments
# that are one too few (or too many, or a target cut short); a script
# whose file holds a Usage line and has no row fails too.
# Usage: usage_test.sh SOURCE_DIR
set -eu
cd "$1"
source=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "usage test: $*" >&2; exit 1; }

# The script, what runs it (cmake: cmake -P), and arguments of a wrong
# number (- for none, beyond running it with none).
table='packaging/arch/arch_package.sh  sh       build
packaging/msi/msi.sh                    sh       build 1.0.0 0
packaging/npm/npm_package.sh            sh       build
packaging/npm/npm_package.sh            sh       build out linux x64
packaging/source/source_tarball.sh      sh       out 1.0.0 0 commit 1 OFF
packaging/deb/lintian.sh                sh       -
packaging/rpm/rpmlint.sh                sh       -
packaging/dist.sh                       sh       out another
packaging/wheel/wheel.py                python3  prefix 1.0.0 description x86_64
packaging/msi/msi.py                    python3  stamp utf8hex.msi 1.0.0
packaging/package_info.cmake            cmake    build
packaging/presets.cmake                 cmake    -
tests/packaging/arch_install_test.sh    bash     dist
tests/packaging/deb_install_test.sh     bash     dist more
tests/packaging/msi_install_test.sh     bash     dist
tests/packaging/npm_install_test.sh     bash     dist check
tests/packaging/rpm_install_test.sh     bash     dist more
tests/packaging/tarball_install_test.sh bash     dist more
tests/packaging/wheel_install_test.sh   bash     dist
tests/packaging/srcinfo_test.sh         bash     source more
tests/packaging/linked_over_test.sh     bash     source more
tests/packaging/source_install_test.sh  bash     source more
tests/packaging/package_blocks_test.sh  bash     source more
tests/packaging/dynamic_test.sh         bash     source more
tests/code/bench_blank_path_test.sh     bash     source more
tests/documents/readme_server_test.sh   bash     source
tests/documents/bare_debian_test.sh     bash     source
tests/code/npm_engines_test.sh          sh       source more'

printf '%s\n' "$table" | while read -r script runner short; do
    [ "$runner" != cmake ] || runner="cmake -P"
    [ -f "$script" ] || fail "no $script"
    usage=$(sed -n 's/^\(# \)\{0,1\}Usage: //p' "$script" | head -n 1)
    [ -n "$usage" ] || fail "$script has no Usage line"
    for arguments in "" "$short"; do
        [ "$arguments" != - ] || continue
        # shellcheck disable=SC2086 # one word a runner's word and an argument
        if (cd "$work" && $runner "$source/$script" $arguments) >"$work/out" 2>"$work/err"; then
            fail "$script ${arguments:-(no arguments)}: exits 0"
        fi
        [ ! -s "$work/out" ] || fail "$script ${arguments:-(no arguments)}: printed $(cat "$work/out")"
        grep -qF "Usage: $usage" "$work/err" ||
            fail "$script ${arguments:-(no arguments)}: does not say 'Usage: $usage', but: $(cat "$work/err")"
        [ -z "$(find "$work" -mindepth 1 ! -name out ! -name err)" ] ||
            fail "$script ${arguments:-(no arguments)}: made $(find "$work" -mindepth 1)"
    done
done

# Every script of packaging/ with a Usage line, and every test held to
# its own (by arguments, of tests/lib/ci_helpers.sh), has a row.
find packaging tests -type f | LC_ALL=C sort | while IFS= read -r script; do
    case $script in
    packaging/*) grep -q '^\(# \)\{0,1\}Usage: ' "$script" || continue ;;
    *) grep -qx 'arguments "$@"\|\. .*packaging/usage\.sh"' "$script" || continue ;;
    esac
    printf '%s\n' "$table" | grep -q "^$script " || fail "$script says its usage, and the table has no row for it"
done
echo "usage test: every script of packaging/ and every test .ci/run calls says its usage, and stops, given a wrong number of arguments"
