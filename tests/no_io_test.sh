#!/bin/sh
# The pure layers link against nothing outside themselves but the C
# library's memory functions (and, in a sanitized build, the sanitizers'
# hooks and type information, and the C++ unwinder's): no output function,
# no system call, whatever its name.
# Usage: no_io_test.sh LIBRARY...
set -eu
defined=$(nm --defined-only --format=just-symbols "$@" | sort -u)
outside=$(nm -u --format=just-symbols "$@" | sort -u | grep -v -x -F "$defined" |
    grep -v -E -x '_?(memcpy|memmove|memset|memcmp|strlen|__stack_chk_fail|__(asan|ubsan|sanitizer)_.*|__sancov_.*|__cxa_.*|__gxx_personality_v0|_Unwind_.*|_ZTVN10__cxxabiv1.*)' || true)
if [ -n "$outside" ]; then
    printf 'the pure layers call what they must not:\n%s\n' "$outside" >&2
    exit 1
fi
echo "no I/O: the pure layers call only memory functions"
