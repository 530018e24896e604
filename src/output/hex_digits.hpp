#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace utf8hex {

inline constexpr std::array<char, 16> hex_digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// A blank and the two digits of every byte value, padded to four characters
// so that each is written with one fixed move: " 41 ", " C3 ", ...
inline constexpr std::array<std::array<char, 4>, 256> blank_and_pairs = [] {
    std::array<std::array<char, 4>, 256> pairs{};
    for (std::size_t i = 0; i != pairs.size(); ++i) {
        pairs[i] = {' ', hex_digits[i >> 4U], hex_digits[i & 0xFU], ' '};
    }
    return pairs;
}();

// Writes the two digits of the low byte of `value` at `at`.
inline void put_hex_pair(char* at, std::uint32_t value) {
    std::memcpy(at, &blank_and_pairs[value & 0xFFU][1], 2);
}

// Writes a blank and the two digits of `byte`, below 0x100, at `at`, and one
// more character that the next write may overwrite. Written as a sum, a
// byte such as 0x80 + (code & 0x3F) becomes part of the table's address.
inline void put_blank_and_pair(char* at, std::uint32_t byte) {
    std::memcpy(at, blank_and_pairs[byte].data(), 4);
}

} // namespace utf8hex
