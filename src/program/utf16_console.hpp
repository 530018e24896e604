#pragma once

#include "conversions/encoding_forms.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace utf8hex {

// UTF-8 text made into UTF-16 for a console that takes UTF-16 (Windows'),
// a byte at a time: the decoder keeps what it has of a character from one
// call to the next, so the text may be cut anywhere, as a buffer that fills
// cuts it.
struct utf8_decoder {
    std::uint32_t code = 0;
    std::uint32_t least = 0; // the smallest code of the sequence's length
    std::size_t needed = 0;  // continuation bytes still to come
};

struct decoded_text {
    std::size_t bytes_read;
    std::size_t units_written;
};

namespace utf16_console_detail {

inline constexpr char16_t replacement = 0xFFFD;

// The most units that one byte can give: the replacement for a sequence it
// breaks, and then "\r\n".
inline constexpr std::size_t most_units_per_byte = 3;

template <class Unit>
Unit* put_code(std::uint32_t code, Unit* unit_at) {
    if (code < 0x10000) {
        *unit_at++ = static_cast<Unit>(code);
    } else {
        code -= 0x10000;
        *unit_at++ = static_cast<Unit>(0xD800 + (code >> 10));
        *unit_at++ = static_cast<Unit>(0xDC00 + (code & 0x3FF));
    }
    return unit_at;
}

// What a lead byte starts: the continuations it takes and the smallest code
// of that length, or no sequence at all.
struct sequence_start {
    std::size_t continuations;
    std::uint32_t least;
};

constexpr sequence_start start_of(std::uint8_t lead) {
    switch (utf8_sequence_length(lead)) {
    case 2:
        return {1, 0x80};
    case 3:
        return {2, 0x800};
    case 4:
        return {3, 0x10000};
    default:
        return {0, 0};
    }
}

} // namespace utf16_console_detail

// Decodes `bytes` into `unit_room` until either runs out, and says how far
// it got. Each "\n" is written as "\r\n", as a console in text mode shows a
// line end. A byte that cannot start or go on a sequence, an overlong form,
// a surrogate and a code beyond U+10FFFF each become U+FFFD; a sequence cut
// short by another byte does too, and that byte is read afresh.
template <class Unit>
decoded_text decode_utf8_to_utf16(utf8_decoder& decoder, std::string_view bytes,
                                  std::span<Unit> unit_room) {
    using namespace utf16_console_detail;
    Unit* unit_at = unit_room.data();
    std::size_t read = 0;
    while (read < bytes.size() && static_cast<std::size_t>(unit_room.data() + unit_room.size() -
                                                           unit_at) >= most_units_per_byte) {
        const auto byte = static_cast<std::uint8_t>(bytes[read++]);
        if (decoder.needed != 0) {
            if ((byte & 0xC0) == 0x80) {
                decoder.code = (decoder.code << 6) | (byte & 0x3FU);
                if (--decoder.needed == 0) {
                    const std::uint32_t code = decoder.code;
                    const bool valid =
                        code >= decoder.least && code <= 0x10FFFF && !is_surrogate(code);
                    unit_at = put_code(valid ? code : replacement, unit_at);
                }
                continue;
            }
            decoder.needed = 0;
            *unit_at++ = static_cast<Unit>(replacement);
        }
        if (byte < 0x80) {
            if (byte == '\n') {
                *unit_at++ = static_cast<Unit>('\r');
            }
            *unit_at++ = static_cast<Unit>(byte);
            continue;
        }
        const sequence_start start = start_of(byte);
        if (start.continuations == 0) {
            *unit_at++ = static_cast<Unit>(replacement);
        } else {
            decoder = {byte & (0x3FU >> start.continuations), start.least, start.continuations};
        }
    }
    return {read, static_cast<std::size_t>(unit_at - unit_room.data())};
}

} // namespace utf8hex
