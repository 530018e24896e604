#pragma once

#include "front_end/byte_sink.hpp"

#include <span>

namespace utf8hex {

// A file descriptor that a sink drains into, and the errno of the first
// write to it that failed (0 while none has). Once a write has failed the
// rest of the output is dropped: the run is a failure either way.
struct fd_output {
    int fd;
    int error;
};

byte_sink fd_sink(std::span<char> buffer, fd_output& output);

// Writes "utf8hex: write error: REASON" and a newline to standard error.
void report_write_error(int error);

} // namespace utf8hex
