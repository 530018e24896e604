// The hexadecimal digits the items are written in, the tables that write
// a byte's pair of them in one move, and the way every table of items is
// built: from the line's separator and widths (output/line_format.hpp).

#pragma once

#include "conversions/items.hpp"
#include "output/line_format.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace utf8hex {

inline constexpr std::array<char, 16> hex_digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// The last `count` hexadecimal digits of `value`, the highest first.
template <std::size_t count>
constexpr std::array<char, count> digits_of(std::size_t value) {
    std::array<char, count> digits{};
    for (char& digit : digits) {
        digit = hex_digits[value & 0xFU];
        value >>= 4U;
    }
    std::ranges::reverse(digits);
    return digits;
}

// An item of a table, for one fixed move: the separator, then `text`, and
// the rest of `Item` to pad it, which lies past the item's end, where the
// next item writes over it or the line's end leaves it unsent.
template <class Item>
constexpr Item separated_item(std::span<const char> text) {
    Item item{};
    item[0] = item_separator;
    std::ranges::copy(text, &item[1]);
    return item;
}

// The separator and the two digits of a byte, padded to a power of two,
// four characters, so that one fixed move writes it: " 41", " C3", ...
using separated_pair = std::array<char, std::bit_ceil(byte_item_length)>;

// The separator and pair of every byte value, indexed by the byte.
inline constexpr std::array<separated_pair, 256> separated_pairs = [] {
    std::array<separated_pair, 256> pairs{};
    for (std::size_t i = 0; i != pairs.size(); ++i) {
        pairs[i] = separated_item<separated_pair>(digits_of<byte_digits>(i));
    }
    return pairs;
}();

// Writes the two digits of the low byte of `value` at `at`.
inline void put_hex_pair(char* at, std::uint32_t value) {
    std::memcpy(at, &separated_pairs[value & 0xFFU][sizeof item_separator], byte_digits);
}

// Writes `pair` at `at`: its separator and two digits, and one more
// character, which the next write may overwrite.
inline void put_separated_pair(char* at, const separated_pair& pair) {
    std::memcpy(at, pair.data(), pair.size());
}

} // namespace utf8hex
