// The process around the command line: the command line run through the
// writer, a failed write reported, and the exit status.

#pragma once

#include "program/fd_writer.hpp"

#include <span>

namespace utf8hex {

// The process around the command line, the same on every system. It runs
// the command line with standard output through `calls`, reports a failed
// write on standard error, and returns the exit status. `args` are UTF-8
// bytes on every system, with argument 0 where there is one.
int run_process(std::span<const char* const> args, const fd_calls& calls);

// The same for the argument count and vector that main is given.
int run_process(int argc, char** argv, const fd_calls& calls);

} // namespace utf8hex
