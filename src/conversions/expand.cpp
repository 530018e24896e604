#include "conversions/expand.hpp"

#include "conversions/hex_token.hpp"
#include "output/hex_digits.hpp"

#include <array>
#include <cstring>

namespace utf8hex {

namespace {

// unpack_sequence over the tokens from `first` to `last`. Forced inline so
// that the expand loop, which calls it once a sequence, has it in place.
[[gnu::always_inline]] inline unpacked_sequence unpack_at(const char* const* first,
                                                          const char* const* last) {
    const hex_token lead = read_hex_token(*first);
    if (!lead.has_number) {
        return {1, false, 0};
    }
    const std::uint32_t b = lead.value;
    if ((b & 0x80) == 0) {
        // A one-byte value is written whole, bits above the low byte and all.
        return {1, true, b};
    }
    // Only bits 4 to 7 classify a lead; the rest of it is the payload.
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((b & 0xE0) == 0xC0) {
        length = 2;
        code = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3;
        code = b & 0x0F;
    } else {
        return {1, false, 0}; // a continuation, or a four-byte lead or worse
    }
    // A sequence longer than the arguments left fails and uses them all: with
    // at most three bytes, the one continuation it could take before the end
    // is the last argument either way.
    const auto left = static_cast<std::size_t>(last - first);
    if (left < length) {
        return {left, false, 0};
    }
    // Each continuation adds its low six bits; one without a number ends
    // the sequence, used up.
    const auto take_continuation = [&code, first](std::size_t index) {
        const hex_token next = read_hex_token(first[index]);
        code = (code << 6) | (next.value & 0x3F);
        return next.has_number;
    };
    if (!take_continuation(1)) {
        return {2, false, 0};
    }
    if (length == 3 && !take_continuation(2)) {
        return {3, false, 0};
    }
    return {length, true, code};
}

// The four digits of a code value up to FFFF.
std::array<char, 4> four_digits(std::uint32_t code) {
    std::array<char, 4> digits{};
    put_hex_pair(digits.data(), code >> 8);
    put_hex_pair(&digits[2], code);
    return digits;
}

} // namespace

unpacked_sequence unpack_sequence(std::span<const char* const> tokens) {
    return unpack_at(tokens.data(), tokens.data() + tokens.size());
}

item_text format_code(std::uint32_t code) {
    // Zeroed whole: put_item copies all of the array, so no byte of it may be
    // left indeterminate.
    item_text item{};
    if (code <= 0xFFFF) {
        const std::array<char, 4> digits = four_digits(code);
        std::memcpy(item.chars.data(), digits.data(), digits.size());
        item.size = digits.size();
        return item;
    }
    // Five to eight digits, as many as the value needs.
    std::size_t digits = 5;
    while (digits < 8 && (code >> (4 * digits)) != 0) {
        ++digits;
    }
    for (std::size_t i = 0; i < digits; ++i) {
        item.chars[i] = hex_digits[(code >> (4 * (digits - 1 - i))) & 0xFU];
    }
    item.size = digits;
    return item;
}

void run_expand(std::span<const char* const> tokens, byte_sink& out) {
    output_line line = begin_line(out);
    const char* const* const last = tokens.data() + tokens.size();
    for (const char* const* token = tokens.data(); token != last;) {
        const unpacked_sequence sequence = unpack_at(token, last);
        if (sequence.has_code && sequence.code > 0xFFFF) {
            put_item(line, format_code(sequence.code));
        } else {
            // The usual items, four characters each, go straight into the
            // line: a code value up to FFFF, or the marker.
            put_four_chars(line,
                           sequence.has_code ? four_digits(sequence.code) : expand_error_marker);
        }
        token += sequence.tokens_used;
    }
    end_line(line);
}

} // namespace utf8hex
