#pragma once

#include "front_end/byte_sink.hpp"

#include <span>

namespace utf8hex {

// What became of the writes to standard output: 0, or the errno of the first
// write that failed. Later bytes are dropped once a write has failed.
struct stdout_status {
    int error;
};

byte_sink stdout_sink(std::span<char> buffer, stdout_status& status);

// Writes "utf8hex: write error: REASON" and a newline to standard error.
void report_write_error(int error);

} // namespace utf8hex
