#pragma once

#include "output/byte_sink.hpp"
#include "program/fd_writer.hpp"

#include <string_view>

namespace utf8hex {

// Why a call failed, in glibc's words: for every errno that Linux defines,
// on every system and with every C library, so that each build of the tool
// says the same thing for the same failure. Empty for a code that glibc
// has no words for either.
std::string_view error_text(int error);

// "utf8hex: WHAT: REASON" and a newline, the reason for `error` in words,
// or "Unknown error N" as glibc says it for a code without words.
void put_error_message(byte_sink& out, std::string_view what, int error);

// Writes that message to standard error in one write; where that write
// fails, there is nowhere left to say so.
void report_error(std::string_view what, int error, const fd_calls& calls);

} // namespace utf8hex
