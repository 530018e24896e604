#pragma once

#include "conversions/items.hpp"
#include "output/byte_sink.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace utf8hex {

// Written in place of a code value that has no UTF-8 form here.
inline constexpr std::string_view compress_error_marker = "XX";

// The item of `code`, blank first as the compress loop writes it, in `room`:
// its UTF-8 bytes as " HH", " HH HH", " HH HH HH" or " HH HH HH HH", or the
// error marker from 0x200000 up. Nothing below is refused: surrogates and
// values past 0x10FFFF up to 0x1FFFFF are encoded like any other.
std::string_view encode_utf8(std::uint32_t code, item_room& room);

// Writes one line with one item per token: each token's UTF-8 bytes, or the
// error marker where the token holds no number or too large a one.
void run_compress(std::span<const char* const> tokens, byte_sink& out);

} // namespace utf8hex
