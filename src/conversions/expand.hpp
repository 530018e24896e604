#pragma once

#include "output/byte_sink.hpp"
#include "output/output_line.hpp"

#include <cstdint>
#include <span>

namespace utf8hex {

// Written in place of a byte or sequence that does not decode.
inline constexpr item_text expand_error_marker = make_item("XXXX");

// A code value as at least four upper-case hex digits.
item_text format_code(std::uint32_t code);

// Writes one line with one item per sequence of tokens: its code value, or
// the marker where the sequence does not decode. A lead is classified by its
// bits 4 to 7 alone; continuations add their low six bits and are used up
// when taken, whether or not they hold a number; nothing rejects an
// overlong form, a surrogate or a continuation outside 80 to BF. Four-byte
// leads, lone continuations and cut-off sequences give the marker.
void run_expand(std::span<const char* const> tokens, byte_sink& out);

} // namespace utf8hex
