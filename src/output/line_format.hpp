// The form of the line a run prints, named once: what stands between two
// items, and how many hexadecimal digits each kind of item has. The mode
// loops build their tables of items from these, and the line drops the
// separator before its first item.

#pragma once

#include <cstddef>

namespace utf8hex {

// Between two items, and between the bytes of one UTF-8 form: "41 C3 A9".
inline constexpr char item_separator = ' ';

// The digits of a byte: "C3".
inline constexpr std::size_t byte_digits = 2;

// The fewest digits of a code value: "00E9". One above FFFF has as many
// as its value needs.
inline constexpr std::size_t code_value_digits = 4;

} // namespace utf8hex
