// Expand mode: each token a byte of UTF-8, and each sequence of them written
// as the hexadecimal code value it encodes.

#pragma once

#include "conversions/items.hpp"
#include "output/byte_sink.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace utf8hex {

// Written in place of a byte or sequence that gives no code value.
inline constexpr std::string_view expand_error_marker = "XXXX";

// The item of the sequence of tokens from `next` on, in `item`, separator
// first, as the expand loop writes it: its code value in at least four
// upper-case hex digits, or the marker. Moves `next` past the tokens it
// used, and never past `last`.
std::string_view expand_item(const char* const*& next, const char* const* last, item_buffer& item);

// Writes one line with an item for each sequence of tokens: its code
// value, or the marker where it gives none. Bits 4 to 7 of
// a lead tell its sequence's length. Continuations add their low six bits,
// and are used up when taken, whether or not they hold a number. Overlong
// forms, surrogates and continuations outside 80 to BF pass. Four-byte
// leads, lone continuations and sequences cut short give the marker.
void run_expand(std::span<const char* const> tokens, byte_sink& out);

} // namespace utf8hex
