#pragma once

#include "front_end/byte_sink.hpp"
#include "front_end/output_line.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace utf8hex {

// Written in place of a byte or sequence that does not decode.
inline constexpr item_text expand_error_marker = make_item("XXXX");

// One decoded sequence: how many tokens it used up (1 to 3), and its code
// value when it decoded.
struct decoded_sequence {
    std::size_t tokens_used;
    bool decoded;
    std::uint32_t code;
};

// Decodes the sequence that starts at tokens[0], which must exist. The lead
// is classified by its bits 4 to 7 alone; continuations add their low six
// bits unchecked and are used up when taken, whether or not they hold a
// number. Four-byte leads, lone continuations and cut-off sequences fail.
decoded_sequence decode_utf8(std::span<const char* const> tokens);

// A code value as at least four upper-case hex digits.
item_text format_code(std::uint32_t code);

// Writes one line with one item per decoded sequence or failure.
void run_expand(std::span<const char* const> tokens, byte_sink& out);

} // namespace utf8hex
