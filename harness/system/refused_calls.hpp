#pragma once

namespace utf8hex::harness {

// The system calls that a test's filter refuses a program, each failing
// with EPERM as a sandbox makes them fail: poll alone, or poll and the
// pause (nanosleep) both.
enum class refused_calls {
    none,
    poll,
    poll_and_pause,
};

// Installs a seccomp filter that refuses `refused` to this process and
// every program it starts, for a child to call before exec. Returns 0, or
// the errno of the call that failed; ENOSYS where this harness knows no
// filter for the processor.
int refuse_calls(refused_calls refused);

// Installs a seccomp filter that fails each write of at least 4,096 bytes
// to standard output with `error`, as a system fails one where a test
// cannot make it fail: a user's disk quota gone, or a network. The
// program writes its output so, a buffer at a time; what runs it, such as
// an emulator's wrapper script, writes less to a standard output of its
// own and goes on. For a child to call before exec. Returns 0, or the
// errno of the call that failed; ENOSYS where this harness knows no
// filter for the processor.
int fail_standard_output_writes(int error);

} // namespace utf8hex::harness
