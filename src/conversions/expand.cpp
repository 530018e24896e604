// Expand mode: the sequences of UTF-8 bytes read from the tokens, each
// checked and decoded to its code value.

#include "conversions/expand.hpp"

#include "conversions/encoding_forms.hpp"
#include "conversions/hex_digits.hpp"
#include "conversions/hex_token.hpp"
#include "conversions/items.hpp"
#include "conversions/mode_loop.hpp"
#include "output/line_format.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

namespace utf8hex {

namespace {

// Writes the separator and the five to eight digits of `code` at `at`,
// and returns the end. This is the item of a one-byte value above FFFF,
// which is written whole.
char* put_long_code_item(char* at, std::uint32_t code) {
    // A digit for every four significant bits, and one for the rest.
    const auto count = static_cast<std::size_t>(std::bit_width(code) + 3) / 4;
    *at++ = item_separator;
    for (std::size_t i = 0; i < count; ++i) {
        *at++ = hex_digits[(code >> (4 * (count - 1 - i))) & 0xFU];
    }
    return at;
}

// Writes the separator and the four digits of `code`, up to FFFF, at
// `at`, and returns the end: the pair of its high byte, then of its low.
char* put_four_digit_item(char* at, std::uint32_t code) {
    static_assert(code_value_digits == 2 * byte_digits, "four digits are two bytes' pairs");
    put_separated_pair(at, separated_pairs[code >> 8]);
    put_hex_pair(at + byte_item_length, code);
    return at + four_digit_item_length;
}

// The item of each byte value as a lead that stands alone: its own value
// for 00 to 7F, and the marker for any other. Each is separator first and
// padded to eight characters for one fixed move. A lead that starts a
// sequence writes the marker too, and the marker stays where the sequence
// fails. So the loop branches only on whether a sequence starts, and on
// bytes without a pattern it mispredicts the least.
using lead_item = std::array<char, std::bit_ceil(four_digit_item_length)>;
constexpr std::array<lead_item, 256> lead_items = [] {
    std::array<lead_item, 256> items{};
    for (std::size_t i = 0; i != items.size(); ++i) {
        items[i] = i < 0x80 ? separated_item<lead_item>(digits_of<code_value_digits>(i))
                            : separated_item<lead_item>(expand_error_marker);
    }
    return items;
}();

// How many continuations each byte value takes as a lead: 1 or 2 where it
// starts a sequence of two or three bytes, and 0 for any other. Only bits
// 4 to 7 tell. A four-byte lead gives the marker alone, as a byte that
// starts nothing does.
constexpr std::array<std::uint8_t, 256> lead_continuations = [] {
    std::array<std::uint8_t, 256> counts{};
    for (std::size_t i = 0; i != counts.size(); ++i) {
        const std::size_t length = utf8_sequence_length(static_cast<std::uint8_t>(i));
        counts[i] = static_cast<std::uint8_t>(length == 2 || length == 3 ? length - 1 : 0);
    }
    return counts;
}();

// Four digits, or more where any bit above the low sixteen is set.
char* put_code_item(char* at, std::uint32_t code) {
    return (code >> 16) != 0 ? put_long_code_item(at, code) : put_four_digit_item(at, code);
}

// Writes the item of the sequence from `next` on, and moves `next` past
// it: the code value, or the marker. Each continuation adds its low six
// bits, unchecked. It is used up when taken, whether or not it holds a
// number. Always inline, so that the loop has it in place.
[[gnu::always_inline]] inline char* put_sequence_item(char* at, const char* const*& next,
                                                      const char* const* last) {
    // A lead without a number reads as all ones. Its low byte is then a
    // four-byte lead or worse, which gets the marker.
    const std::uint64_t lead_value = token_value(*next++);
    if (lead_value > 0xFF && (lead_value & 0x80) == 0) {
        // A one-byte value is written whole, with the bits above its low
        // byte. It is a number: no_number_value has bit 7 set.
        return put_code_item(at, static_cast<std::uint32_t>(lead_value));
    }
    // Above 0xFF, the low byte tells what the value is.
    const auto low_byte = static_cast<std::size_t>(lead_value & 0xFF);
    std::memcpy(at, lead_items[low_byte].data(), lead_items[low_byte].size());
    std::size_t continuations = lead_continuations[low_byte];
    constexpr std::size_t marker_item_length = sizeof item_separator + expand_error_marker.size();
    static_assert(marker_item_length == four_digit_item_length,
                  "a lead alone gives one length of item");
    if (continuations == 0) {
        return at + marker_item_length; // or the four digits of 00 to 7F
    }
    // A sequence that the end cuts short fails, and uses up the rest.
    if (static_cast<std::size_t>(last - next) < continuations) {
        next = last;
        return at + marker_item_length;
    }
    // The lead's payload: five bits of a two-byte lead, four of a three-byte
    // one. A three-byte lead's fifth bit is 0.
    auto code = static_cast<std::uint32_t>(low_byte & 0x1F);
    for (; continuations != 0; --continuations) {
        const std::uint64_t continuation = token_value(*next++);
        if (continuation == no_number_value) {
            return at + marker_item_length;
        }
        code = (code << 6) | (continuation & 0x3F);
    }
    return put_four_digit_item(at, code);
}

} // namespace

std::string_view expand_item(const char* const*& next, const char* const* last, item_buffer& item) {
    return {item.data(), put_sequence_item(item.data(), next, last)};
}

void run_expand(std::span<const char* const> tokens, byte_sink& out) {
    run_mode_loop(tokens, out, [](char* at, const char* const*& next, const char* const* last) {
        return put_sequence_item(at, next, last);
    });
}

} // namespace utf8hex
