// Compress mode: each code value's UTF-8 bytes, from a table of the
// items of the lengths of a UTF-8 form.

#include "conversions/compress.hpp"

#include "conversions/hex_digits.hpp"
#include "conversions/hex_token.hpp"
#include "conversions/items.hpp"
#include "conversions/mode_loop.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace utf8hex {

namespace {

// The blank and pair of each kind of UTF-8 byte, indexed by its payload
// bits. The byte's fixed bits are then part of the table's address.
constexpr auto continuation_pairs = std::span(blank_and_pairs).subspan<0x80, 0x40>();
constexpr auto two_byte_lead_pairs = std::span(blank_and_pairs).subspan<0xC0, 0x20>();
// A view that is too short would read into its neighbour.
static_assert(continuation_pairs.size() == 0x3F + 1, "one for each six bits of payload");
static_assert(two_byte_lead_pairs.size() == 0x800 >> 6, "one for each lead of C0 to DF");

// The first two bytes of a three- or four-byte form, each with its blank,
// padded to eight characters: " E2 82  ". One fixed move writes both.
using two_blanks_and_pairs = std::array<char, 8>;

// Indexed by the code value without its last one or two groups of six bits.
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

// The marker with its blank, padded like a byte's blank and pair.
constexpr blank_and_pair blank_and_marker{' ', 'X', 'X', ' '};
static_assert(std::string_view(&blank_and_marker[1], 2) == compress_error_marker);

// Writes the item of `code` at `at`, blank first, and returns its end.
// Each byte of the UTF-8 form takes one fixed move, which may write one
// character past the item. Always inline: in the loop, the compiler can
// often tell the form's length from the number of digits read.
[[gnu::always_inline]] inline char* put_utf8_item(char* at, std::uint32_t code) {
    if (code < 0x800) {
        if (code < 0x80) {
            put_blank_and_pair(at, blank_and_pairs[code]);
            return at + utf8_item_length(1);
        }
        put_blank_and_pair(at, two_byte_lead_pairs[code >> 6]);
        put_blank_and_pair(at + utf8_item_length(1), continuation_pairs[code & 0x3F]);
        return at + utf8_item_length(2);
    }
    if (code < 0x10000) {
        put_first_two_bytes(at, three_byte_starts[code >> 6]);
        put_blank_and_pair(at + utf8_item_length(2), continuation_pairs[code & 0x3F]);
        return at + utf8_item_length(3);
    }
    if (code < 0x200000) {
        put_first_two_bytes(at, four_byte_starts[code >> 12]);
        put_blank_and_pair(at + utf8_item_length(2), continuation_pairs[(code >> 6) & 0x3F]);
        put_blank_and_pair(at + utf8_item_length(3), continuation_pairs[code & 0x3F]);
        return at + utf8_item_length(4);
    }
    put_blank_and_pair(at, blank_and_marker);
    static_assert(1 + compress_error_marker.size() == byte_item_length,
                  "the marker takes a byte's place");
    return at + byte_item_length;
}

// The code value of a token. A token without a number reads as all ones,
// which is beyond every code value and so gets the marker.
std::uint32_t code_of(const char* token) {
    return static_cast<std::uint32_t>(token_value(token));
}

} // namespace

std::string_view compress_item(std::uint32_t code, item_buffer& item) {
    return {item.data(), put_utf8_item(item.data(), code)};
}

void run_compress(std::span<const char* const> tokens, byte_sink& out) {
    run_mode_loop(tokens, out, [](char* at, const char* const*& next, const char* const*) {
        return put_utf8_item(at, code_of(*next++));
    });
}

} // namespace utf8hex
