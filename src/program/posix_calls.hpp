#pragma once

#include "program/fd_writer.hpp"

#include <cstddef>

// The writer's system calls on POSIX systems, for the entry points of
// POSIX itself and of WASI: all but the send timeout, which WASI lacks.
namespace utf8hex::posix {

std::ptrdiff_t write_fd(int fd, const void* bytes, std::size_t count);

// poll(2) for POLLOUT, with no time limit.
wait_result wait_until_writable(int fd);

void sleep_for(unsigned milliseconds);

} // namespace utf8hex::posix
