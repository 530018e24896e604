#pragma once

#include "program/fd_writer.hpp"

#include <cstddef>
#include <span>

namespace utf8hex {

// How much output is gathered before it is written: a whole line of most
// runs in one write, and few writes for the longest.
inline constexpr std::size_t output_buffer_size = std::size_t{64} * 1024;

// The process around the command line, on every system alike: runs it with
// standard output through `calls`, reports a failed write on standard error
// and returns the exit status. `args` are UTF-8 bytes here on every system,
// argument 0 included when there is one.
int run_process(std::span<const char* const> args, const fd_calls& calls);

} // namespace utf8hex
