// The command line, read as the modes and the usage text say.

#pragma once

#include "output/byte_sink.hpp"

#include <span>

namespace utf8hex {

// The name the usage text shows when the system gives none.
inline constexpr const char* default_program_name = "utf8hex";

// Runs the mode that argument 1 names over the arguments after it, or
// prints the usage text. Returns the exit status: EXIT_SUCCESS after a
// conversion, whatever its items, and EXIT_FAILURE after the usage text.
// `args` is the whole argument vector, with argument 0 where there is one.
// The caller reports a failed write, as it owns the sink's descriptor.
int run_command_line(std::span<const char* const> args, byte_sink& out);

} // namespace utf8hex
