#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace utf8hex {

inline constexpr std::array<char, 16> hex_digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

constexpr std::array<std::array<char, 2>, 256> make_hex_pairs() {
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t i = 0; i != pairs.size(); ++i) {
        pairs[i] = {hex_digits[i >> 4U], hex_digits[i & 0xFU]};
    }
    return pairs;
}

// The two digits of every byte value, so that a byte is formatted with one
// lookup.
inline constexpr std::array<std::array<char, 2>, 256> hex_pairs = make_hex_pairs();

// Writes the two digits of the low byte of `value` at `at`.
inline void put_hex_pair(char* at, std::uint32_t value) {
    std::memcpy(at, hex_pairs[value & 0xFFU].data(), 2);
}

} // namespace utf8hex
