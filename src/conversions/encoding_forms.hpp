#pragma once

#include <cstddef>
#include <cstdint>

namespace utf8hex {

// What UTF-8 and UTF-16 say of their units, for the mode loops and for the
// program's conversions to and from Windows' UTF-16 alike.

// How many bytes the UTF-8 sequence that `lead` starts has, by the bits of
// the lead alone: 1 for 00 to 7F, 2 for C0 to DF, 3 for E0 to EF and 4 for
// F0 to F7; 0 for a byte that starts none, a continuation (80 to BF) or F8
// to FF. Whether the sequence is the shortest form of its code is the
// caller's to ask.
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

} // namespace utf8hex
