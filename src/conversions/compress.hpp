#pragma once

#include "output/byte_sink.hpp"
#include "output/output_line.hpp"

#include <cstdint>
#include <span>

namespace utf8hex {

// Written in place of a code value that has no UTF-8 form here.
inline constexpr item_text compress_error_marker = make_item("XX");

// The UTF-8 bytes of `code` as "HH", "HH HH", "HH HH HH" or "HH HH HH HH", or
// the error marker from 0x200000 up. Nothing below is refused: surrogates
// and values past 0x10FFFF up to 0x1FFFFF are encoded like any other.
item_text encode_utf8(std::uint32_t code);

// Writes one line with one item per token: each token's UTF-8 bytes, or the
// error marker where the token holds no number or too large a one.
void run_compress(std::span<const char* const> tokens, byte_sink& out);

} // namespace utf8hex
