#include "conversions/compress.hpp"

#include "conversions/hex_digits.hpp"
#include "conversions/hex_token.hpp"
#include "conversions/items.hpp"
#include "output/output_line.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace utf8hex {

namespace {

// The blank and pair of each kind of UTF-8 byte, indexed by the payload
// bits that it holds: the table's address and the byte's fixed bits are
// then one constant.
constexpr auto continuation_pairs = std::span(blank_and_pairs).subspan<0x80, 0x40>();
constexpr auto two_byte_lead_pairs = std::span(blank_and_pairs).subspan<0xC0, 0x20>();
// Views: one too short would still read its neighbour in the table.
static_assert(continuation_pairs.size() == 0x3F + 1, "one for each six bits of payload");
static_assert(two_byte_lead_pairs.size() == 0x800 >> 6, "one for each lead of C0 to DF");

// The first two bytes of a three- or four-byte form, each with its blank
// before it, padded to eight characters so that both are written with one
// fixed move: " E2 82  ", ... Indexed by the payload bits that the two
// hold, the code value without its last one or two groups of six bits.
using two_blanks_and_pairs = std::array<char, 8>;

template <std::size_t lowest_lead, std::size_t count>
constexpr std::array<two_blanks_and_pairs, count> first_two_bytes = [] {
    std::array<two_blanks_and_pairs, count> starts{};
    for (std::size_t bits = 0; bits != count; ++bits) {
        const blank_and_pair& first = blank_and_pairs[lowest_lead + (bits >> 6)];
        const blank_and_pair& second = continuation_pairs[bits & 0x3F];
        starts[bits] = {first[0], first[1], first[2], second[0], second[1], second[2], ' ', ' '};
    }
    return starts;
}();

constexpr const auto& three_byte_starts = first_two_bytes<0xE0, 0x400>; // code >> 6
constexpr const auto& four_byte_starts = first_two_bytes<0xF0, 0x200>;  // code >> 12

void put_first_two_bytes(char* at, const two_blanks_and_pairs& first_two) {
    std::memcpy(at, first_two.data(), first_two.size());
}

// The marker, blank first, padded to a fixed move as a byte's blank and
// pair is.
constexpr blank_and_pair blank_and_marker{' ', 'X', 'X', ' '};
static_assert(std::string_view(&blank_and_marker[1], 2) == compress_error_marker);

// Writes the item of `code` at `at`, its blank first, and returns its end:
// byte i of the UTF-8 form, with the blank before it, at at[3 i] onwards,
// each in one fixed move that may run one character past the item.
// Forced inline so that the compress loop has it in place, where the
// compiler can often tell the length from the number of digits read.
[[gnu::always_inline]] inline char* put_utf8_item(char* at, std::uint32_t code) {
    if (code < 0x800) {
        if (code < 0x80) {
            put_blank_and_pair(at, blank_and_pairs[code]);
            return at + utf8_item(1);
        }
        put_blank_and_pair(at, two_byte_lead_pairs[code >> 6]);
        put_blank_and_pair(at + utf8_item(1), continuation_pairs[code & 0x3F]);
        return at + utf8_item(2);
    }
    if (code < 0x10000) {
        put_first_two_bytes(at, three_byte_starts[code >> 6]);
        put_blank_and_pair(at + utf8_item(2), continuation_pairs[code & 0x3F]);
        return at + utf8_item(3);
    }
    if (code < 0x200000) {
        put_first_two_bytes(at, four_byte_starts[code >> 12]);
        put_blank_and_pair(at + utf8_item(2), continuation_pairs[(code >> 6) & 0x3F]);
        put_blank_and_pair(at + utf8_item(3), continuation_pairs[code & 0x3F]);
        return at + utf8_item(4);
    }
    put_blank_and_pair(at, blank_and_marker);
    static_assert(1 + compress_error_marker.size() == byte_item, "the marker takes a byte's place");
    return at + byte_item;
}

// The code value a token gives: a token without a number reads as all ones,
// in any width beyond every code value, and gets the marker, as too large
// a number does.
std::uint32_t code_of(const char* token) {
    return static_cast<std::uint32_t>(token_value(token));
}

} // namespace

std::string_view encode_utf8(std::uint32_t code, item_room& room) {
    return {room.data(), put_utf8_item(room.data(), code)};
}

void run_compress(std::span<const char* const> tokens, byte_sink& out) {
    output_line line = begin_line(out);
    item_room room{};
    const char* const* next = tokens.data();
    const char* const* const last = next + tokens.size();
    if (next != last) {
        add_item(line, encode_utf8(code_of(*next++), room));
    }
    while (next != last) {
        const std::size_t batch = items_with_room(out, last - next);
        if (batch == 0) {
            add_item(line, encode_utf8(code_of(*next++), room));
            continue;
        }
        char* at = room_for(out, batch * room.size());
        for (const char* const* const batch_end = next + batch; next != batch_end; ++next) {
            at = put_utf8_item(at, code_of(*next));
        }
        wrote_up_to(out, at);
    }
    end_line(line);
}

} // namespace utf8hex
