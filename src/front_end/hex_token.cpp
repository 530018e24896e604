#include "front_end/hex_token.hpp"

#include <array>
#include <cstddef>

namespace utf8hex {

namespace {

constexpr std::uint8_t not_a_digit = 0xFF;

// Digit values by byte, so that reading a digit is one load and one compare.
constexpr std::array<std::uint8_t, 256> digit_values = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(not_a_digit);
    for (std::uint8_t d = 0; d < 10; ++d) {
        table[static_cast<std::size_t>('0' + d)] = d;
    }
    for (std::uint8_t d = 0; d < 6; ++d) {
        table[static_cast<std::size_t>('a' + d)] = static_cast<std::uint8_t>(10 + d);
        table[static_cast<std::size_t>('A' + d)] = static_cast<std::uint8_t>(10 + d);
    }
    return table;
}();

constexpr std::uint8_t digit_value(char c) {
    return digit_values[static_cast<unsigned char>(c)];
}

// The C locale's white space; bytes from 0x80 up are never white space.
constexpr bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

hex_token read_hex_token(std::string_view token) {
    std::size_t at = 0;
    while (at < token.size() && is_space(token[at])) {
        ++at;
    }
    bool negative = false;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
        negative = token[at] == '-';
        ++at;
    }
    const std::string_view rest = token.substr(at);
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        at += 2;
    }
    const std::size_t first_digit = at;
    std::uint32_t value = 0;
    for (; at < token.size(); ++at) {
        const std::uint8_t digit = digit_value(token[at]);
        if (digit == not_a_digit) {
            break;
        }
        value = value * 16U + digit; // wraps modulo 2^32 by design
    }
    if (at == first_digit) {
        return {false, 0};
    }
    return {true, negative ? 0U - value : value};
}

} // namespace utf8hex
