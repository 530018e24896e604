#pragma once

#include "program/fd_writer.hpp"

#include <span>

namespace utf8hex {

// The process around the command line, on every system alike: runs it with
// standard output through `calls`, reports a failed write on standard error
// and returns the exit status. `args` are UTF-8 bytes here on every system,
// argument 0 included when there is one.
int run_process(std::span<const char* const> args, const fd_calls& calls);

} // namespace utf8hex
