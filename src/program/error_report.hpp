// The report of a failed write on standard error, in the tool's words.

#pragma once

#include "output/byte_sink.hpp"
#include "program/fd_writer.hpp"

#include <string_view>

namespace utf8hex {

// Puts "utf8hex: WHAT: REASON" and a newline, with the words of `error` as
// the reason.
void put_error_message(byte_sink& out, std::string_view what, int error);

// Writes that message to standard error in one write. Where that write
// fails, there is nowhere left to say so.
void report_error(std::string_view what, int error, const fd_calls& calls);

} // namespace utf8hex
