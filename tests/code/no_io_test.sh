#!/bin/sh
# The pure layers link against nothing outside themselves but the C
# library's memory functions (and, in a sanitized build, the sanitizers'
# hooks and type information, and the C++ unwinder's): no output function,
# no system call, whatever its name.
# Usage: [NM=TOOL] no_io_test.sh LIBRARY...   (NM: the nm of the libraries' target)
set -eu
# nm must read every library: one it cannot read is a failure, never a pass.
symbols() {
    if ! "${NM:-nm}" "$@" >"$work/symbols" 2>"$work/errors" || [ -s "$work/errors" ]; then
        printf 'no I/O test: nm cannot read the libraries:\n' >&2
        cat "$work/errors" >&2
        exit 1
    fi
    sort -u "$work/symbols"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
defined=$(symbols --defined-only --format=just-symbols "$@")
# Besides the memory functions: the sanitizers' hooks, the C++ unwinder's,
# and what position-independent and ARM code refer to on their own.
outside=$(symbols -u --format=just-symbols "$@" | grep -v -x -F "$defined" |
    grep -v -E -x '_?(memcpy|memmove|memset|memcmp|strlen|__stack_chk_fail|__(asan|ubsan|sanitizer)_.*|__sancov_.*|__cxa_.*|__gxx_personality_v0|_Unwind_.*|_ZTVN10__cxxabiv1.*|_GLOBAL_OFFSET_TABLE_|__aeabi_unwind_cpp_pr[0-9])' || true)
if [ -n "$outside" ]; then
    printf 'the pure layers call what they must not:\n%s\n' "$outside" >&2
    exit 1
fi
echo "no I/O: the pure layers call only memory functions"
