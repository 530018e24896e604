#pragma once

#include "conversions/encoding_forms.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace utf8hex {

namespace utf16_detail {

// The UTF-8 form of one character, at most four bytes, at `out`.
constexpr char* put_utf8_char(std::uint32_t c, char* out) {
    const auto byte = [](std::uint32_t value) { return static_cast<char>(value & 0xFFU); };
    if (c < 0x80) {
        *out++ = byte(c);
    } else if (c < 0x800) {
        *out++ = byte(0xC0 | (c >> 6));
        *out++ = byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = byte(0xE0 | (c >> 12));
        *out++ = byte(0x80 | ((c >> 6) & 0x3F));
        *out++ = byte(0x80 | (c & 0x3F));
    } else {
        *out++ = byte(0xF0 | (c >> 18));
        *out++ = byte(0x80 | ((c >> 12) & 0x3F));
        *out++ = byte(0x80 | ((c >> 6) & 0x3F));
        *out++ = byte(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace utf16_detail

// The most bytes the UTF-8 form of one UTF-16 unit can take: a surrogate
// pair is four bytes for two units, anything else at most three for one.
inline constexpr std::size_t utf8_bytes_per_unit = 3;

// Writes the UTF-8 form of the NUL-terminated UTF-16 text `units` at `out`,
// with its NUL, and returns the end of what it wrote; `out` must have room
// for utf8_bytes_per_unit bytes a unit and one for the NUL. A surrogate
// that is not half of a pair becomes U+FFFD, as the system's own converter
// makes it: every argument stays one argument, and the bytes it gives, from
// 0x80 up, are neither digits nor white space to the token reader.
template <class Unit>
constexpr char* put_utf8_of_utf16(const Unit* units, char* out) {
    using namespace utf16_detail;
    for (; *units != 0; ++units) {
        std::uint32_t c = static_cast<std::uint16_t>(*units);
        if (is_high_surrogate(c) && is_low_surrogate(static_cast<std::uint16_t>(units[1]))) {
            ++units;
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<std::uint16_t>(*units) - 0xDC00U);
        } else if (is_surrogate(c)) {
            c = 0xFFFD;
        }
        out = put_utf8_char(c, out);
    }
    *out++ = '\0';
    return out;
}

// The whole argument vector `wide` as UTF-8, its bytes in `bytes` and a
// pointer to each argument in `pointers`, in order. Returns the arguments,
// or an empty span where the vector does not fit in the room given.
template <class Unit>
std::span<const char* const> utf8_arguments(std::span<const Unit* const> wide,
                                            std::span<char> bytes,
                                            std::span<const char*> pointers) {
    if (wide.size() > pointers.size()) {
        return {};
    }
    char* next = bytes.data();
    for (std::size_t i = 0; i < wide.size(); ++i) {
        std::size_t units = 0;
        while (wide[i][units] != 0) {
            ++units;
        }
        const auto room = static_cast<std::size_t>(bytes.data() + bytes.size() - next);
        if (room < units * utf8_bytes_per_unit + 1) {
            return {};
        }
        pointers[i] = next;
        next = put_utf8_of_utf16(wide[i], next);
    }
    return pointers.first(wide.size());
}

} // namespace utf8hex
