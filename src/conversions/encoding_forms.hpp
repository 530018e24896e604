// What UTF-8 and UTF-16 say of their units. The mode loops use it, and so
// do the Windows program's conversions to and from UTF-16.

#pragma once

#include <cstddef>
#include <cstdint>

namespace utf8hex {

// The last code point of Unicode, and the character that stands in for
// what cannot be converted.
inline constexpr std::uint32_t last_code_point = 0x10FFFF;
inline constexpr std::uint32_t replacement_character = 0xFFFD;

// How many bytes the UTF-8 sequence that `lead` starts has, by the bits of
// the lead alone: 1 for 00 to 7F, 2 for C0 to DF, 3 for E0 to EF and 4 for
// F0 to F7. It is 0 for a byte that starts none: a continuation (80 to
// BF), or F8 to FF. Whether the sequence is the shortest form of its code
// is for the caller to ask.
constexpr std::size_t utf8_sequence_length(std::uint8_t lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead < 0xC0) {
        return 0;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    return lead < 0xF8 ? 4 : 0;
}

// The smallest code value that needs `length` bytes of UTF-8, 1 to 4. A
// smaller one in that many bytes is an overlong form.
constexpr std::uint32_t smallest_code_of_length(std::size_t length) {
    if (length < 3) {
        return length < 2 ? 0 : 0x80;
    }
    return length < 4 ? 0x800 : 0x10000;
}

// Writes the UTF-8 form of `code` at `at` by the plain bit layout, one to
// four bytes, and returns its end. `code` is below 0x200000.
constexpr char* put_utf8(std::uint32_t code, char* at) {
    const auto byte_of = [](std::uint32_t value) { return static_cast<char>(value & 0xFFU); };
    if (code < 0x80) {
        *at++ = byte_of(code);
    } else if (code < 0x800) {
        *at++ = byte_of(0xC0 | (code >> 6));
        *at++ = byte_of(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *at++ = byte_of(0xE0 | (code >> 12));
        *at++ = byte_of(0x80 | ((code >> 6) & 0x3F));
        *at++ = byte_of(0x80 | (code & 0x3F));
    } else {
        *at++ = byte_of(0xF0 | (code >> 18));
        *at++ = byte_of(0x80 | ((code >> 12) & 0x3F));
        *at++ = byte_of(0x80 | ((code >> 6) & 0x3F));
        *at++ = byte_of(0x80 | (code & 0x3F));
    }
    return at;
}

// The surrogates, D800 to DFFF: the high and the low half of a UTF-16 pair,
// and no character of their own.
constexpr bool is_high_surrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool is_low_surrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr bool is_surrogate(std::uint32_t code) {
    return is_high_surrogate(code) || is_low_surrogate(code);
}

// The code point of a surrogate pair: ten bits from each half, above the
// Basic Multilingual Plane.
constexpr std::uint32_t code_of_surrogate_pair(std::uint32_t high, std::uint32_t low) {
    return 0x10000 + ((high & 0x3FFU) << 10) + (low & 0x3FFU);
}

// Writes the UTF-16 form of `code` at `at`, and returns its end: one unit
// up to FFFF, else a surrogate pair. `code` is at most last_code_point.
template <class Unit>
constexpr Unit* put_utf16(std::uint32_t code, Unit* at) {
    if (code < 0x10000) {
        *at++ = static_cast<Unit>(code);
    } else {
        code -= 0x10000;
        *at++ = static_cast<Unit>(0xD800 + (code >> 10));
        *at++ = static_cast<Unit>(0xDC00 + (code & 0x3FF));
    }
    return at;
}

} // namespace utf8hex
