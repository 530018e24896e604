// The seccomp filters that the tests give a program, so that it runs as a
// sandbox that refuses it some system calls would run it. A filter is made
// before the fork, as a child forked beside threads must not allocate, and
// installed in the child, before its exec.

#pragma once

#include <cerrno>
#include <cstddef>
#include <string_view>
#include <vector>

namespace utf8hex::harness {

// The system calls that a filter refuses, each failing with EPERM as a
// sandbox makes them fail: poll alone, or poll and the pause (nanosleep)
// both.
enum class refused_calls {
    none,
    poll,
    poll_and_pause,
};

// A filter's program, in the kernel's form: empty where it refuses nothing.
// `error` is 0, or the errno of what kept it from being made: ENOSYS where
// the harness was built without libseccomp, as a cross build's is.
struct call_filter {
    std::vector<std::byte> program;
    int error = 0;
};

// The filter that refuses `refused` under each numbering of the system
// calls that this machine may run (x86-64's and i386's on an x86-64, say),
// and lets every other call through; with a `stdout_write_error`, it also
// fails each write of at least 4,096 bytes to standard output with it, as
// a system fails one where a test cannot make it fail: a user's disk quota
// gone, or a network. The program writes its output so, a buffer at a
// time; what runs it, such as an emulator's wrapper script, writes less to
// a standard output of its own and goes on.
call_filter make_call_filter(refused_calls refused, int stdout_write_error = 0);

// Installs `filter` for this process and every program it starts, for a
// child to call before exec; allocates nothing. Returns 0, or the errno of
// the call that failed: `filter.error`, or EINVAL where the system takes
// no filter (qemu's user mode refuses one, as its programs' calls are its
// own).
int install_call_filter(const call_filter& filter);

// Why a test of a program run under a filter cannot be made, by the
// exec_error of its run: empty where it can.
inline std::string_view why_no_filter(int exec_error) {
    switch (exec_error) {
    case ENOSYS:
        return "the harness was built without libseccomp, which a filter needs";
    case EINVAL:
        return "the system takes no seccomp filter, as qemu's user mode takes none";
    default:
        return {};
    }
}

} // namespace utf8hex::harness
