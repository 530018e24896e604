#include "conversions/expand.hpp"

#include "conversions/hex_token.hpp"
#include "output/hex_digits.hpp"

#include <array>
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
    put_blank_and_pair(at, blank_and_pairs[code >> 8]);
    put_hex_pair(at + 3, code);
    return at + 5;
}

// The items of the values below 0x80, the usual one-byte values, blank
// first and padded to eight characters, so that each is written with one
// fixed move: " 0041", ...
constexpr std::array<std::array<char, 8>, 0x80> one_byte_items = [] {
    std::array<std::array<char, 8>, 0x80> items{};
    for (std::size_t code = 0; code != items.size(); ++code) {
        items[code] = {' ', '0', '0', hex_digits[code >> 4], hex_digits[code & 0xF]};
    }
    return items;
}();

char* put_code_item(char* at, std::uint32_t code) {
    return code > 0xFFFF ? put_long_code_item(at, code) : put_four_digit_item(at, code);
}

// The marker with its blank is five characters: one 8-byte move.
char* put_marker_item(char* at) {
    constexpr std::size_t move = 8;
    static_assert(1 + expand_error_marker.size <= move);
    std::memcpy(at, expand_error_marker.chars.data(), move);
    return at + 1 + expand_error_marker.size;
}

// Writes the item of the sequence from `token` on, and moves `token` past
// it: the code value, or the marker. Only bits 4 to 7 classify a lead; the
// rest of it is the payload. Each continuation adds its low six bits,
// unchecked, and is used up when taken, whether or not it holds a number.
// Forced inline so that the expand loop has it in place.
[[gnu::always_inline]] inline char* put_sequence_item(char* at, const char* const*& token,
                                                      const char* const* last) {
    // A lead without a number reads as all ones, a four-byte lead or worse
    // in its low byte, and gets the marker.
    const std::uint64_t lead = token_value(*token++);
    if (lead < 0x80) {
        const std::array<char, 8>& item = one_byte_items[lead];
        std::memcpy(at, item.data(), item.size());
        return at + 5;
    }
    if ((lead & 0x80) == 0) {
        // A one-byte value is written whole, bits above the low byte and
        // all. It is a number: no_number_value has bit 7 set.
        return put_code_item(at, static_cast<std::uint32_t>(lead));
    }
    std::size_t continuations = 0;
    std::uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuations = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuations = 2;
        code = lead & 0x0F;
    } else {
        return put_marker_item(at); // a continuation, a four-byte lead or worse, no number
    }
    // A sequence cut short by the end fails and uses up what is left.
    if (static_cast<std::size_t>(last - token) < continuations) {
        token = last;
        return put_marker_item(at);
    }
    for (std::size_t i = 0; i < continuations; ++i) {
        const std::uint64_t continuation = token_value(*token++);
        if (continuation == no_number_value) {
            return put_marker_item(at);
        }
        code = (code << 6) | (continuation & 0x3F);
    }
    return put_four_digit_item(at, code);
}

} // namespace

item_text format_code(std::uint32_t code) {
    return make_item_with([code](char* at) { return put_code_item(at, code); });
}

void run_expand(std::span<const char* const> tokens, byte_sink& out) {
    output_line line = begin_line(out);
    put_items(line, tokens, [](char* at, const char* const*& token, const char* const* last) {
        return put_sequence_item(at, token, last);
    });
    end_line(line);
}

} // namespace utf8hex
