#pragma once

#include "front_end/byte_sink.hpp"

#include <span>

namespace utf8hex {

// Exit statuses of a run. A failed write is reported by the caller that owns
// the output, which turns it into `exit_failure` as well.
inline constexpr int exit_converted = 0;
inline constexpr int exit_failure = 1;

// The name the usage text shows when the system gives none.
inline constexpr const char* default_program_name = "utf8hex";

// Runs the mode that argument 1 names over the arguments after it, or prints
// the usage text, and returns the exit status. `args` is the whole argument
// vector, argument 0 included when there is one.
int run_command_line(std::span<const char* const> args, byte_sink& out);

} // namespace utf8hex
