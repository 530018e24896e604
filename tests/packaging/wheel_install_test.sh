#!/usr/bin/env bash
# The README's wheels. The x86-64 one by pip in a venv of its own: the
# program itself as the command, which passes every program test, its
# manual page found, and pip uninstall leaving nothing of it; by pipx, its
# folders in a temporary one, and the program tests through its command;
# and each other one by pip for its platform into a folder, its command
# table run under the qemu of its preset, as its tests are.
# Usage: wheel_install_test.sh DIST_DIR CHECK_BUILD
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
dist=$(cd "$1" && pwd)
check=$(cd "$2" && pwd)
cd "$(dirname "$0")/../.."
need pipx pipx
program_tests=$check/tests/program/program_tests

venv=$(temporary)/venv
python3 -m venv "$venv"
PATH=$venv/bin:$PATH logged "$scratch/pip.log" run_block README.md install-pip "$dist"
tar -xzOf "$dist"/utf8hex-*-x86_64-linux.tar.gz --wildcards '*/bin/utf8hex' | cmp -s - "$venv/bin/utf8hex" ||
    fail "pip's utf8hex is not the x86-64 program"
UTF8HEX_PROGRAM=$venv/bin/utf8hex "$program_tests" --gtest_brief=1
[ "$(PATH=$venv/bin:$PATH man -w utf8hex)" = "$venv/share/man/man1/utf8hex.1.gz" ] ||
    fail "man does not find the wheel's page in the venv"
PATH=$venv/bin:$PATH logged "$scratch/pip-uninstall.log" run_block README.md uninstall-pip "$dist"
[ -z "$(find "$venv" -name '*utf8hex*')" ] || fail "pip uninstall left $(find "$venv" -name '*utf8hex*')"

pipx=$(temporary)
PIPX_HOME=$pipx/home PIPX_BIN_DIR=$pipx/bin PIP_NO_INDEX=1 logged "$scratch/pipx.log" \
    run_block README.md install-pipx "$dist"
UTF8HEX_PROGRAM=$pipx/bin/utf8hex "$program_tests" --gtest_brief=1
PIPX_HOME=$pipx/home PIPX_BIN_DIR=$pipx/bin logged "$scratch/pipx-uninstall.log" \
    run_block README.md uninstall-pipx "$dist"
[ -z "$(find "$pipx" -name '*utf8hex*')" ] || fail "pipx uninstall left $(find "$pipx" -name '*utf8hex*')"

for preset in $(cmake -P packaging/presets.cmake linux); do
    cpu=${preset#linux-}
    wheel_cpu=${cpu/armhf/armv7l} # as pip names it
    target=$(temporary)
    "$venv/bin/pip" install -q --platform "manylinux_2_17_$wheel_cpu" --target "$target" --no-deps \
        --only-binary=:all: "$dist"/utf8hex-*"$wheel_cpu.whl"
    case $cpu in
    i686) emulator= ;; # run directly
    armhf) emulator=$(command -v qemu-arm-static) ;;
    *) emulator=$(command -v "qemu-$cpu-static") ;;
    esac
    UTF8HEX_PROGRAM=$target/bin/utf8hex UTF8HEX_EMULATOR=$emulator "$program_tests" \
        --gtest_brief=1 --gtest_filter='CommandTable/*'
done
echo "the wheels install, run and go again, by pip and pipx, and under qemu"
