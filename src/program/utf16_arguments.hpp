// The Windows program's arguments, from UTF-16 to the UTF-8 bytes that
// every system gives the tool.

#pragma once

#include "conversions/encoding_forms.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace utf8hex {

// The most bytes of UTF-8 that one UTF-16 unit gives: at most three for
// one unit, and four for the two units of a surrogate pair.
inline constexpr std::size_t utf8_bytes_per_unit = 3;

// Writes the UTF-8 form of the NUL-terminated UTF-16 text `units` at `at`,
// with its NUL, and returns the end of what it wrote. `at` must have space
// for utf8_bytes_per_unit bytes a unit and one for the NUL. A surrogate
// that is not half of a pair becomes U+FFFD, as the system's own converter
// makes it. So every argument stays one argument, and the bytes it gives,
// from 0x80 up, are neither digits nor white space to the token reader.
template <class Unit>
constexpr char* put_utf8_of_utf16(const Unit* units, char* at) {
    for (; *units != 0; ++units) {
        std::uint32_t code = static_cast<std::uint16_t>(*units);
        const auto next_unit = static_cast<std::uint16_t>(units[1]);
        if (is_high_surrogate(code) && is_low_surrogate(next_unit)) {
            ++units;
            code = code_of_surrogate_pair(code, next_unit);
        } else if (is_surrogate(code)) {
            code = replacement_character;
        }
        at = put_utf8(code, at);
    }
    *at++ = '\0';
    return at;
}

// The whole argument vector `wide` as UTF-8: its bytes in `bytes`, and a
// pointer to each argument in `pointers`, in order. Returns the arguments,
// or an empty span where the vector does not fit.
template <class Unit>
std::span<const char* const> utf8_arguments(std::span<const Unit* const> wide,
                                            std::span<char> bytes,
                                            std::span<const char*> pointers) {
    if (wide.size() > pointers.size()) {
        return {};
    }
    char* at = bytes.data();
    for (std::size_t i = 0; i < wide.size(); ++i) {
        std::size_t length = 0;
        while (wide[i][length] != 0) {
            ++length;
        }
        const auto bytes_left = static_cast<std::size_t>(bytes.data() + bytes.size() - at);
        if (bytes_left < length * utf8_bytes_per_unit + 1) {
            return {};
        }
        pointers[i] = at;
        at = put_utf8_of_utf16(wide[i], at);
    }
    return pointers.first(wide.size());
}

} // namespace utf8hex
