// What the Windows program writes to a console: its UTF-8 as UTF-16, a
// character cut by a write kept for the next.

#pragma once

#include "conversions/encoding_forms.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace utf8hex {

// What a console's text has of a character that the end of a write cut.
// The UTF-8 goes to the console as UTF-16 a byte at a time, so the text
// may be cut anywhere, as a full buffer cuts it.
struct partial_character {
    std::uint32_t code = 0;
    std::uint32_t smallest = 0; // the smallest code of the sequence's length
    std::size_t needed = 0;     // continuation bytes still to come
};

struct converted_text {
    std::size_t bytes_read;
    std::size_t units_written;
};

namespace utf16_console_detail {

// The most units that one byte can give: the replacement for a sequence
// that it breaks, and then "\r\n".
inline constexpr std::size_t most_units_per_byte = 3;

} // namespace utf16_console_detail

// Converts `bytes` into `units` until either runs out, and says how far it
// got. Each "\n" is written as "\r\n", the line end of a console in text
// mode. U+FFFD stands in for a byte that cannot start or go on a sequence,
// an overlong form, a surrogate and a code beyond U+10FFFF. It stands in
// for a sequence that another byte cuts short too, and that byte is read
// afresh.
template <class Unit>
converted_text utf16_of_utf8(partial_character& partial, std::string_view bytes,
                             std::span<Unit> units) {
    using utf16_console_detail::most_units_per_byte;
    Unit* unit_at = units.data();
    Unit* const units_end = units.data() + units.size();
    std::size_t read = 0;
    while (read < bytes.size() &&
           static_cast<std::size_t>(units_end - unit_at) >= most_units_per_byte) {
        const auto byte = static_cast<std::uint8_t>(bytes[read++]);
        if (partial.needed != 0) {
            if ((byte & 0xC0) == 0x80) {
                partial.code = (partial.code << 6) | (byte & 0x3FU);
                if (--partial.needed == 0) {
                    const std::uint32_t code = partial.code;
                    const bool valid =
                        code >= partial.smallest && code <= last_code_point && !is_surrogate(code);
                    unit_at = put_utf16(valid ? code : replacement_character, unit_at);
                }
                continue;
            }
            partial.needed = 0;
            *unit_at++ = static_cast<Unit>(replacement_character);
        }
        if (byte < 0x80) {
            if (byte == '\n') {
                *unit_at++ = static_cast<Unit>('\r');
            }
            *unit_at++ = static_cast<Unit>(byte);
            continue;
        }
        const std::size_t length = utf8_sequence_length(byte);
        if (length == 0) {
            *unit_at++ = static_cast<Unit>(replacement_character);
        } else {
            const std::size_t continuations = length - 1;
            partial = {byte & (0x3FU >> continuations), smallest_code_of_length(length),
                       continuations};
        }
    }
    return {read, static_cast<std::size_t>(unit_at - units.data())};
}

} // namespace utf8hex
