#include "conversions/expand.hpp"

#include "conversions/hex_token.hpp"
#include "output/hex_digits.hpp"

#include <cstddef>
#include <cstring>

namespace utf8hex {

namespace {

// Writes the blank and five to eight digits of `code`, as many as it needs,
// at `at`, and returns the end. Rare, so not inline.
char* put_long_code_item(char* at, std::uint32_t code) {
    std::size_t digits = 5;
    while (digits < 8 && (code >> (4 * digits)) != 0) {
        ++digits;
    }
    *at++ = ' ';
    for (std::size_t i = 0; i < digits; ++i) {
        *at++ = hex_digits[(code >> (4 * (digits - 1 - i))) & 0xFU];
    }
    return at;
}

// Writes the blank and the four digits of `code`, up to FFFF, at `at`, and
// returns the end.
char* put_four_digit_item(char* at, std::uint32_t code) {
    put_blank_and_pair(at, code >> 8);
    put_hex_pair(at + 3, code);
    return at + 5;
}

char* put_code_item(char* at, std::uint32_t code) {
    return code > 0xFFFF ? put_long_code_item(at, code) : put_four_digit_item(at, code);
}

void put_marker(output_line& line) {
    put_item(line, expand_error_marker);
}

// The sequence whose lead, already taken, is `lead` with bit 7 set: takes
// its continuations from `token` on and writes its code value or the
// marker. Only bits 4 to 7 classify a lead; the rest of it is the payload.
// Each continuation adds its low six bits, unchecked, and is used up when
// taken, whether or not it holds a number. Forced inline so that the expand
// loop has it in place.
[[gnu::always_inline]] inline void put_sequence(output_line& line, std::uint32_t lead,
                                                const char* const*& token,
                                                const char* const* last) {
    std::size_t continuations = 0;
    std::uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuations = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuations = 2;
        code = lead & 0x0F;
    } else {
        put_marker(line); // a continuation, a four-byte lead or worse, no number
        return;
    }
    // A sequence cut short by the end fails and uses up what is left.
    if (static_cast<std::size_t>(last - token) < continuations) {
        token = last;
        put_marker(line);
        return;
    }
    for (std::size_t i = 0; i < continuations; ++i) {
        const hex_token next = read_hex_token(*token++);
        if (!next.has_number) {
            put_marker(line);
            return;
        }
        code = (code << 6) | (next.value & 0x3F);
    }
    put_item_with(line, [code](char* at) { return put_four_digit_item(at, code); });
}

} // namespace

item_text format_code(std::uint32_t code) {
    return make_item_with([code](char* at) { return put_code_item(at, code); });
}

void run_expand(std::span<const char* const> tokens, byte_sink& out) {
    output_line line = begin_line(out);
    const char* const* const last = tokens.data() + tokens.size();
    for (const char* const* token = tokens.data(); token != last;) {
        // A lead without a number reads as FFFFFFFF, which is no lead
        // either, and gets the marker.
        const std::uint32_t lead = read_hex_token(*token++).value;
        if ((lead & 0x80) == 0) {
            // A one-byte value is written whole, bits above the low byte and all.
            put_item_with(line, [lead](char* at) { return put_code_item(at, lead); });
        } else {
            put_sequence(line, lead, token, last);
        }
    }
    end_line(line);
}

} // namespace utf8hex
