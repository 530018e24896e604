#include "conversions/expand.hpp"

#include "conversions/encoding_forms.hpp"
#include "conversions/hex_digits.hpp"
#include "conversions/hex_token.hpp"
#include "conversions/items.hpp"
#include "output/output_line.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

namespace utf8hex {

namespace {

// Writes the blank and five to eight digits of `code`, as many as it needs,
// at `at`, and returns the end: the item of a one-byte value above FFFF,
// which is no byte at all, written whole.
char* put_long_code_item(char* at, std::uint32_t code) {
    // A digit for every four significant bits, and one for the rest.
    const auto count = static_cast<std::size_t>(std::bit_width(code) + 3) / 4;
    *at++ = ' ';
    for (std::size_t i = 0; i < count; ++i) {
        *at++ = hex_digits[(code >> (4 * (count - 1 - i))) & 0xFU];
    }
    return at;
}

// Writes the blank and the four digits of `code`, up to FFFF, at `at`, and
// returns the end.
char* put_four_digit_item(char* at, std::uint32_t code) {
    put_blank_and_pair(at, blank_and_pairs[code >> 8]);
    put_hex_pair(at + byte_item, code);
    return at + four_digit_item;
}

// What each byte value gives as a lead, standing alone: its own value for
// 00 to 7F, the marker for any other, blank first and padded to eight
// characters so that each is written with one fixed move. A lead that
// starts a sequence writes the marker too, which stays where the sequence
// does not decode. So the loop branches on one thing only, whether a
// sequence starts, and mispredicts the least on bytes that follow no
// pattern.
constexpr std::array<std::array<char, 8>, 256> lead_items = [] {
    std::array<std::array<char, 8>, 256> items{};
    for (std::size_t i = 0; i != items.size(); ++i) {
        if (i < 0x80) {
            items[i] = {' ', '0', '0', hex_digits[i >> 4], hex_digits[i & 0xF]};
        } else {
            items[i][0] = ' ';
            std::ranges::copy(expand_error_marker, &items[i][1]);
        }
    }
    return items;
}();

// How many continuations each byte value takes as a lead: 1 or 2 where it
// starts a sequence of two or three bytes, which only its bits 4 to 7 tell,
// else 0; a four-byte lead, like a byte that starts nothing, gives the
// marker alone.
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

// Writes the item of the sequence from `next` on, and moves `next` past it:
// the code value, or the marker. Each continuation adds its low six
// bits, unchecked, and is used up when taken, whether or not it holds a
// number. Forced inline so that the expand loop has it in place.
[[gnu::always_inline]] inline char* put_sequence_item(char* at, const char* const*& next,
                                                      const char* const* last) {
    // A lead without a number reads as all ones, a four-byte lead or worse
    // in its low byte, and gets the marker.
    const std::uint64_t lead_value = token_value(*next++);
    if (lead_value > 0xFF && (lead_value & 0x80) == 0) {
        // A one-byte value is written whole, bits above the low byte and
        // all. It is a number: no_number_value has bit 7 set.
        return put_code_item(at, static_cast<std::uint32_t>(lead_value));
    }
    // Above 0xFF, the low byte tells what the value is.
    const auto low_byte = static_cast<std::size_t>(lead_value & 0xFF);
    std::memcpy(at, lead_items[low_byte].data(), lead_items[low_byte].size());
    std::size_t continuations = lead_continuations[low_byte];
    constexpr std::size_t marker_item = 1 + expand_error_marker.size();
    static_assert(marker_item == four_digit_item, "a lead alone gives one length of item");
    if (continuations == 0) {
        return at + marker_item; // or the four digits of 00 to 7F
    }
    // A sequence cut short by the end fails and uses up what is left.
    if (static_cast<std::size_t>(last - next) < continuations) {
        next = last;
        return at + marker_item;
    }
    // The payload: five bits of a two-byte lead, and four of a three-byte
    // one, whose fifth bit is 0.
    auto code = static_cast<std::uint32_t>(low_byte & 0x1F);
    for (; continuations != 0; --continuations) {
        const std::uint64_t continuation = token_value(*next++);
        if (continuation == no_number_value) {
            return at + marker_item;
        }
        code = (code << 6) | (continuation & 0x3F);
    }
    return put_four_digit_item(at, code);
}

} // namespace

std::string_view expand_sequence(const char* const*& next, const char* const* last,
                                 item_room& room) {
    return {room.data(), put_sequence_item(room.data(), next, last)};
}

void run_expand(std::span<const char* const> tokens, byte_sink& out) {
    output_line line = begin_line(out);
    item_room room{};
    const char* const* next = tokens.data();
    const char* const* const last = next + tokens.size();
    if (next != last) {
        add_item(line, expand_sequence(next, last, room));
    }
    while (next != last) {
        const std::size_t batch = items_with_room(out, last - next);
        if (batch == 0) {
            add_item(line, expand_sequence(next, last, room));
            continue;
        }
        char* at = room_for(out, batch * room.size());
        // A cursor of the batch's own, whose address the slow way never
        // takes: the compiler keeps it in a register, though the writes
        // through `at` could reach anything that lives in memory.
        const char* const* batch_next = next;
        // `<`, not `!=`: the last sequence of a batch may use tokens past
        // its end.
        for (const char* const* const batch_end = next + batch; batch_next < batch_end;) {
            at = put_sequence_item(at, batch_next, last);
        }
        next = batch_next;
        wrote_up_to(out, at);
    }
    end_line(line);
}

} // namespace utf8hex
