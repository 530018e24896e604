#pragma once

#include "conversions/encoding_forms.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace utf8hex {

namespace utf16_detail {

// The UTF-8 form of one character, at most four bytes, at `at`.
constexpr char* put_utf8_char(std::uint32_t code, char* at) {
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

} // namespace utf16_detail

// The most bytes the UTF-8 form of one UTF-16 unit can take: a surrogate
// pair is four bytes for two units, anything else at most three for one.
inline constexpr std::size_t utf8_bytes_per_unit = 3;

// Writes the UTF-8 form of the NUL-terminated UTF-16 text `units` at `at`,
// with its NUL, and returns the end of what it wrote; `at` must have room
// for utf8_bytes_per_unit bytes a unit and one for the NUL. A surrogate
// that is not half of a pair becomes U+FFFD, as the system's own converter
// makes it: every argument stays one argument, and the bytes it gives, from
// 0x80 up, are neither digits nor white space to the token reader.
template <class Unit>
constexpr char* put_utf8_of_utf16(const Unit* units, char* at) {
    using namespace utf16_detail;
    for (; *units != 0; ++units) {
        std::uint32_t code = static_cast<std::uint16_t>(*units);
        if (is_high_surrogate(code) && is_low_surrogate(static_cast<std::uint16_t>(units[1]))) {
            ++units;
            // Ten bits from each half, above the Basic Multilingual Plane.
            code =
                0x10000 + ((code & 0x3FFU) << 10) + (static_cast<std::uint16_t>(*units) & 0x3FFU);
        } else if (is_surrogate(code)) {
            code = 0xFFFD;
        }
        at = put_utf8_char(code, at);
    }
    *at++ = '\0';
    return at;
}

// The whole argument vector `wide` as UTF-8, its bytes in `byte_room` and a
// pointer to each argument in `pointers`, in order. Returns the arguments,
// or an empty span where the vector does not fit in the room given.
template <class Unit>
std::span<const char* const> utf8_arguments(std::span<const Unit* const> wide,
                                            std::span<char> byte_room,
                                            std::span<const char*> pointers) {
    if (wide.size() > pointers.size()) {
        return {};
    }
    char* at = byte_room.data();
    for (std::size_t i = 0; i < wide.size(); ++i) {
        std::size_t length = 0;
        while (wide[i][length] != 0) {
            ++length;
        }
        const auto bytes_left = static_cast<std::size_t>(byte_room.data() + byte_room.size() - at);
        if (bytes_left < length * utf8_bytes_per_unit + 1) {
            return {};
        }
        pointers[i] = at;
        at = put_utf8_of_utf16(wide[i], at);
    }
    return pointers.first(wide.size());
}

} // namespace utf8hex
