// The hexadecimal digits the items are written in, and the tables that write
// a byte's pair of them in one move.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace utf8hex {

inline constexpr std::array<char, 16> hex_digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// A blank and the two digits of a byte, padded to four characters so that
// one fixed move writes it: " 41 ", " C3 ", ...
using blank_and_pair = std::array<char, 4>;

// The blank and pair of every byte value, indexed by the byte.
inline constexpr std::array<blank_and_pair, 256> blank_and_pairs = [] {
    std::array<blank_and_pair, 256> pairs{};
    for (std::size_t i = 0; i != pairs.size(); ++i) {
        pairs[i] = {' ', hex_digits[i >> 4U], hex_digits[i & 0xFU], ' '};
    }
    return pairs;
}();

// Writes the two digits of the low byte of `value` at `at`.
inline void put_hex_pair(char* at, std::uint32_t value) {
    std::memcpy(at, &blank_and_pairs[value & 0xFFU][1], 2);
}

// Writes `pair` at `at`: its blank and two digits, and one more character,
// which the next write may overwrite.
inline void put_blank_and_pair(char* at, const blank_and_pair& pair) {
    std::memcpy(at, pair.data(), pair.size());
}

} // namespace utf8hex
