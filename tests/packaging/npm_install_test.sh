#!/usr/bin/env bash
# The README's npm packages, installed by npm into the README's prefix,
# under a HOME of its own. With the x86-64 program's package, the command
# is that program, and passes its every test; where npm runs no install
# script, node runs the command, which runs the program, and the command
# table holds there too; with the main package alone, the program tests
# run through the WebAssembly command on the system's node and on Debian
# 12's (tests/program/platform_differences.txt says what the runtime does
# differently), its signals are the program's, and below node 18.17 it
# says what it needs. Each npm uninstall leaves no file.
# Usage: npm_install_test.sh DIST_DIR CHECK_BUILD DEBIAN_NODE_DIR
# (DEBIAN_NODE_DIR as .ci/debian-node makes it)
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
dist=$(cd "$1" && pwd)
check=$(cd "$2" && pwd)
node18=$(cd "$3" && pwd)
cd "$(dirname "$0")/../.."
need npm npm
program_tests=$check/tests/program/program_tests

home=$(temporary)
prefix=$home/.local
program=$(temporary)/utf8hex
tar -xzOf "$dist"/utf8hex-*-x86_64-linux.tar.gz --wildcards '*/bin/utf8hex' >"$program"
chmod +x "$program"

HOME=$home logged "$scratch/native.log" run_block README.md install-npm-native "$dist"
cmp -s "$(readlink -f "$prefix/bin/utf8hex")" "$program" ||
    fail "the npm command with the x86-64 package is not the x86-64 program"
UTF8HEX_PROGRAM=$prefix/bin/utf8hex "$program_tests" --gtest_brief=1
HOME=$home logged "$scratch/native-uninstall.log" run_block README.md uninstall-npm-native "$dist"
left_nothing "$prefix" "npm uninstall"

npm_config_prefix=$prefix logged "$scratch/no-scripts.log" npm install -g --offline --ignore-scripts \
    "$dist"/utf8hex-[0-9]*.tgz "$dist"/utf8hex-linux-x64-*.tgz
UTF8HEX_PROGRAM=$prefix/bin/utf8hex "$program_tests" --gtest_brief=1 --gtest_filter='CommandTable/*'
PATH=$node18:$PATH UTF8HEX_PROGRAM=$prefix/bin/utf8hex "$program_tests" \
    --gtest_brief=1 --gtest_filter='CommandTable/*'
npm_config_prefix=$prefix logged "$scratch/no-scripts-uninstall.log" npm uninstall -g utf8hex utf8hex-linux-x64
left_nothing "$prefix" "npm uninstall"

HOME=$home logged "$scratch/wasi.log" run_block README.md install-npm "$dist"
[ "$(PATH=$prefix/bin:$PATH utf8hex -c 41 E9 20AC)" = "41 C3 A9 E2 82 AC" ] ||
    fail "the npm package's utf8hex is not on PATH, or printed another line"
UTF8HEX_PROGRAM=$prefix/bin/utf8hex UTF8HEX_RUNTIME=npm "$program_tests" --gtest_brief=1
PATH=$node18:$PATH UTF8HEX_PROGRAM=$prefix/bin/utf8hex UTF8HEX_RUNTIME=npm "$program_tests" --gtest_brief=1
python3 tests/packaging/npm_signals_test.py "$program" "$prefix/bin/utf8hex"
PATH=$node18:$PATH python3 tests/packaging/npm_signals_test.py "$program" "$prefix/bin/utf8hex"
# A node that says it is 18.16 stands in for one, which has no node:wasi.
echo 'Object.defineProperty(process.versions, "node", { value: "18.16.0" });' >"$scratch/node-18.16.cjs"
status=0
said=$(node -r "$scratch/node-18.16.cjs" "$prefix/lib/node_modules/utf8hex/command.mjs" -c 41 2>&1) || status=$?
[ "$status:$said" = "1:utf8hex: node 18.16.0: the WebAssembly command needs node 18.17 or later" ] ||
    fail "below node 18.17 the npm command said '$said', status $status"
HOME=$home logged "$scratch/wasi-uninstall.log" run_block README.md uninstall-npm "$dist"
left_nothing "$prefix" "npm uninstall"
echo "the npm packages install, run natively, and on node $(node --version) and $("$node18/node" --version), and go again"
