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

} // namespace utf8hex::harness
