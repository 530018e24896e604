// The token reader: the hexadecimal number at the start of an argument,
// read without allocating or calling the C library.

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace utf8hex {

// What token_value gives for a token without a number: all ones, wider
// than any number a token holds. Its low bits make it a four-byte lead or
// worse, and it is beyond every code value. So a mode loop that gives the
// marker for those need not test for it as well.
inline constexpr std::uint64_t no_number_value = ~std::uint64_t{0};

namespace token_detail {

// What each byte is to the reader: a digit's value, white space or neither.
inline constexpr std::uint8_t white_space = 0x10;
inline constexpr std::uint8_t neither = 0xFF;

inline constexpr std::array<std::uint8_t, 256> byte_classes = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(neither);
    for (std::uint8_t d = 0; d < 10; ++d) {
        table[static_cast<std::size_t>('0' + d)] = d;
    }
    for (std::uint8_t d = 0; d < 6; ++d) {
        table[static_cast<std::size_t>('a' + d)] = static_cast<std::uint8_t>(10 + d);
        table[static_cast<std::size_t>('A' + d)] = static_cast<std::uint8_t>(10 + d);
    }
    // The C locale's white space. Bytes from 0x80 up are never white space.
    for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        table[static_cast<unsigned char>(c)] = white_space;
    }
    return table;
}();

// The same for the first byte of a token, but with '0' as neither. Only a
// first digit that cannot begin a "0x" prefix starts the number at once,
// with no sign or prefix to look for. It is a table of its own because a
// second test of the byte costs an instruction on every token, and most
// tokens start with such a digit.
inline constexpr std::array<std::uint8_t, 256> first_byte_classes = [] {
    std::array<std::uint8_t, 256> table = byte_classes;
    table[static_cast<std::size_t>('0')] = neither;
    return table;
}();
static_assert(std::ranges::find(first_byte_classes, 0) == first_byte_classes.end());

// Tells the compiler that `holds` is true, so that it may drop the tests
// that follow from it. Only for what the tables above guarantee.
constexpr void assume(bool holds) {
#if defined(__GNUC__)
    if (!holds) {
        __builtin_unreachable();
    }
#else
    static_cast<void>(holds);
#endif
}

constexpr std::uint8_t byte_class(char c) {
    return byte_classes[static_cast<unsigned char>(c)];
}

constexpr bool is_digit_class(std::uint8_t kind) {
    return kind < white_space;
}

// Skips white space, sign and prefix, and returns the first byte after them.
constexpr const char* skip_to_digits(const char* at, bool& negative) {
    while (byte_class(*at) == white_space) {
        ++at;
    }
    negative = *at == '-';
    if (negative || *at == '+') {
        ++at;
    }
    // at[1] exists: at[0] is '0', not the terminating NUL.
    if (at[0] == '0' && (at[1] == 'x' || at[1] == 'X')) {
        at += 2;
    }
    return at;
}

// Adds the digit `c` to `value`, if it is one, and says whether it was.
constexpr bool add_digit(std::uint32_t& value, char c) {
    const std::uint8_t digit = byte_class(c);
    if (!is_digit_class(digit)) {
        return false;
    }
    value = value * 16U + digit; // wraps modulo 2^32 by design
    return true;
}

// Reads on from the digit at `at`, whose value is `value`, to the first byte
// that is not a digit, and returns the number modulo 2^32. Nearly every
// token has each byte read at a fixed offset from `at`, with no pointer to
// move on. Only a longer one reads on in a loop.
constexpr std::uint32_t digits_value(const char* at, std::uint32_t value) {
    if (add_digit(value, at[1]) && add_digit(value, at[2]) && add_digit(value, at[3]) &&
        add_digit(value, at[4]) && add_digit(value, at[5]) && add_digit(value, at[6])) {
        for (at += 7; add_digit(value, *at); ++at) {
        }
    }
    return value;
}

// token_value for a token that does not start with a digit other than '0':
// white space, a sign, a prefix or no number at all. It is rare, so it is
// kept out of the mode loops.
[[gnu::noinline]] constexpr std::uint64_t other_token_value(const char* token) {
    bool negative = false;
    const char* const digits_at = skip_to_digits(token, negative);
    const std::uint8_t digit = byte_class(*digits_at);
    if (!is_digit_class(digit)) {
        return no_number_value;
    }
    const std::uint32_t value = digits_value(digits_at, digit);
    return negative ? 0U - value : value;
}

} // namespace token_detail

// Reads a hexadecimal number the way the C library's "%lx" scan does, by
// the tool's own exact rules: leading white space (0x09 to 0x0D and blank,
// in every locale), one optional sign, one optional "0x" or "0X" prefix,
// then digits kept modulo 2^32. The first byte that is not a digit ends
// the number. A token with no digit holds no number (no_number_value), and
// "-" negates modulo 2^32.
//
// `token` is NUL-terminated, as arguments are. The NUL is one more byte
// that is not a digit, so the reader never needs the length and never
// looks past the NUL. It is defined in the header because it runs once for
// every argument, and the mode loops inline it.
constexpr std::uint64_t token_value(const char* token) {
    using namespace token_detail;
    const std::uint8_t first_class = first_byte_classes[static_cast<unsigned char>(*token)];
    if (is_digit_class(first_class)) {
        // Never 0. So the number has as many significant digits as it has
        // digits, and the compress loop can often tell the length of its
        // UTF-8 form from where the reading ended.
        assume(first_class != 0);
        return digits_value(token, first_class);
    }
    return other_token_value(token);
}

} // namespace utf8hex
