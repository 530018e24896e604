#pragma once

#include "output/byte_sink.hpp"

#include <cstddef>
#include <span>
#include <string_view>
#include <sys/types.h>

namespace utf8hex {

// The system's write(2), or a stand-in with its contract.
using write_function = ssize_t (*)(int fd, const void* bytes, std::size_t count);

// write(2) on POSIX systems, and the C runtime's _write on Windows, which
// takes an int count.
ssize_t system_write(int fd, const void* bytes, std::size_t count);

// Writes all of `bytes` to `fd` through `write` and returns 0, or the errno
// that stopped it. Partial writes and interrupted calls are resumed; on a
// non-blocking descriptor that is full it waits until it can write again; a
// write that takes nothing fails with ENOSPC rather than being tried forever.
int write_all(int fd, std::string_view bytes, write_function write);

// A file descriptor that a sink drains into, and the errno of the first
// write to it that failed (0 while none has). Once a write has failed the
// rest of the output is dropped: the run is a failure either way.
struct fd_output {
    int fd;
    int error;
    write_function write;
};

byte_sink fd_sink(std::span<char> buffer, fd_output& output);

// Writes "utf8hex: write error: REASON" and a newline to standard error.
void report_write_error(int error);

} // namespace utf8hex
