#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace utf8hex {

inline constexpr std::array<char, 16> hex_digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// The two digits of every byte value, so that a byte is formatted with one
// lookup.
inline constexpr std::array<std::array<char, 2>, 256> hex_pairs = [] {
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t byte = 0; byte < pairs.size(); ++byte) {
        pairs[byte] = {hex_digits[byte >> 4U], hex_digits[byte & 0xFU]};
    }
    return pairs;
}();

// Writes the two digits of the low byte of `value` at `at`.
inline void put_hex_pair(char* at, std::uint32_t value) {
    std::memcpy(at, hex_pairs[value & 0xFFU].data(), 2);
}

} // namespace utf8hex
