#pragma once

#include "output/byte_sink.hpp"

#include <cstddef>
#include <span>
#include <string_view>
#include <sys/types.h>

namespace utf8hex {

// The system's write(2), or a stand-in with its contract.
using write_function = ssize_t (*)(int fd, const void* bytes, std::size_t count);

// Waits until `fd` can take bytes or is broken, as poll(2) with POLLOUT and
// no time limit does, and returns poll's revents, or -1 with errno set when
// the wait itself fails. A stand-in may give any answer.
using wait_function = int (*)(int fd);

// The calls the writer makes on a descriptor: the system's, or a test's.
struct fd_calls {
    write_function write;
    wait_function wait_until_writable;
};

// write(2) and poll(2) on POSIX systems; on Windows the C runtime's _write,
// which takes an int count, and no wait, as the runtime never says EAGAIN.
extern const fd_calls system_calls;

// Writes all of `bytes` to `fd` and returns 0, or the errno that stopped it.
// Partial writes and interrupted calls are resumed. A descriptor that is
// non-blocking (O_NONBLOCK) and full is waited on, as a blocking write would
// have waited; on any other descriptor EAGAIN is the error its owner asked
// for with a send timeout, and ends the run. Every turn writes something or
// ends the run, so it never spins: a write that takes nothing fails with
// ENOSPC, and one that still cannot go on right after a wait fails with the
// reason the wait gave (EAGAIN when it found the descriptor writable, else
// EBADF, EPIPE or EIO for what poll reported).
int write_all(int fd, std::string_view bytes, const fd_calls& calls);

// A file descriptor that a sink drains into, and the errno of the first
// write to it that failed (0 while none has). Once a write has failed the
// rest of the output is dropped: the run is a failure either way.
struct fd_output {
    int fd;
    int error;
    const fd_calls* calls;
};

byte_sink fd_sink(std::span<char> buffer, fd_output& output);

// Writes "utf8hex: WHAT: REASON" and a newline to standard error, with the
// reason for `error` in words; a failed write is "write error".
void report_error(std::string_view what, int error);

} // namespace utf8hex
