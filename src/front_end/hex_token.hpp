#pragma once

#include <cstdint>
#include <string_view>

namespace utf8hex {

// What one argument holds: a 32-bit number, or nothing that reads as one.
// `value` means something only when `has_number` is true.
struct hex_token {
    bool has_number;
    std::uint32_t value;
};

// Reads a hexadecimal number the way the C library's "%lx" scan does, but with
// the tool's own exact rules: leading white space (0x09-0x0D and blank, in
// every locale), one optional sign, one optional "0x"/"0X" prefix, then digits
// kept modulo 2^32. The first byte that is not a digit ends the number; a
// token with no digit holds no number, and "-" negates modulo 2^32.
hex_token read_hex_token(std::string_view token);

} // namespace utf8hex
