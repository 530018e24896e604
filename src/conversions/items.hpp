// The items that the mode loops write: one for each token, or for each
// sequence of tokens. Each is written with its separator before it, in
// fixed moves that may run a few characters past its end. Their lengths
// follow from the line's form (output/line_format.hpp).

#pragma once

#include "output/line_format.hpp"

#include <array>
#include <cstddef>

namespace utf8hex {

// The length of an item with its separator: " HH" for each byte of a UTF-8
// form, and " HHHH" for a code value of four digits.
inline constexpr std::size_t byte_item_length = sizeof item_separator + byte_digits;
constexpr std::size_t utf8_item_length(std::size_t count) {
    return count * byte_item_length;
}
inline constexpr std::size_t four_digit_item_length = sizeof item_separator + code_value_digits;

// Holds any one item with its overrun. " F0 9F 98 80 " is the longest.
using item_buffer = std::array<char, 16>;

} // namespace utf8hex
