#pragma once

#include "conversions/items.hpp"
#include "output/byte_sink.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace utf8hex {

// Written in place of a byte or sequence that does not decode.
inline constexpr std::string_view expand_error_marker = "XXXX";

// The item of the sequence of tokens from `next` on, blank first as the
// expand loop writes it, in `room`: its code value as at least four
// upper-case hex digits, or the marker.
// Moves `next` past the tokens it used, never past `last`.
std::string_view expand_sequence(const char* const*& next, const char* const* last,
                                 item_room& room);

// Writes one line with one item per sequence of tokens: its code value, or
// the marker where the sequence does not decode. A lead is classified by its
// bits 4 to 7 alone; continuations add their low six bits and are used up
// when taken, whether or not they hold a number; nothing rejects an
// overlong form, a surrogate or a continuation outside 80 to BF. Four-byte
// leads, lone continuations and cut-off sequences give the marker.
void run_expand(std::span<const char* const> tokens, byte_sink& out);

} // namespace utf8hex
