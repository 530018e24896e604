// The writer's system calls on POSIX systems, for the entry points of
// POSIX itself and of WASI: all but the send timeout, which WASI lacks.

#pragma once

#include "program/fd_writer.hpp"

#include <cstddef>

namespace utf8hex::posix {

// The send timeout of a socket (SO_SNDTIMEO), in milliseconds, or
// no_time_limit: in send_timeout_linux.cpp, or send_timeout_posix.cpp
// for the other systems.
int send_timeout_ms(int fd);

std::ptrdiff_t write_fd(int fd, const void* bytes, std::size_t count);

// poll(2) for POLLOUT, for at most `timeout_ms`.
wait_result wait_until_writable(int fd, int timeout_ms);

// nanosleep(2) for the whole time, however often a signal interrupts it.
int sleep_for(unsigned milliseconds);

// CLOCK_MONOTONIC in milliseconds.
long long clock_ms();

} // namespace utf8hex::posix
