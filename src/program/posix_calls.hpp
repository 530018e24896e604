#pragma once

#include "program/fd_writer.hpp"

#include <cstddef>

// The writer's system calls on POSIX systems, for the entry points of
// POSIX itself and of WASI.
namespace utf8hex::posix {

std::ptrdiff_t write_fd(int fd, const void* bytes, std::size_t count);

// Whether the descriptor says it is non-blocking (O_NONBLOCK): someone else
// may have made a shared pipe or terminal so.
bool is_nonblocking(int fd);

// poll(2) for POLLOUT, with no time limit.
wait_result wait_until_writable(int fd);

void sleep_for(unsigned milliseconds);

} // namespace utf8hex::posix
