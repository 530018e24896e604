// Compress mode: each token a code value, written as the hexadecimal bytes
// of its UTF-8 form.

#pragma once

#include "conversions/items.hpp"
#include "output/byte_sink.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace utf8hex {

// Written in place of a code value that has no UTF-8 form here.
inline constexpr std::string_view compress_error_marker = "XX";

// The item of `code` in `item`, separator first, as the compress loop writes
// it: " HH" for each byte of its UTF-8 form, or the marker from 0x200000
// up. Surrogates and values from 0x110000 to 0x1FFFFF are written like any
// other.
std::string_view compress_item(std::uint32_t code, item_buffer& item);

// Writes one line with an item for each token: the UTF-8 bytes of its
// value, or the marker where it holds no number or too large a one.
void run_compress(std::span<const char* const> tokens, byte_sink& out);

} // namespace utf8hex
