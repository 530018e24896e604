// Compress mode: each code value's UTF-8 bytes, from a table of the
// items of the lengths of a UTF-8 form.

#include "conversions/compress.hpp"

#include "conversions/hex_digits.hpp"
#include "conversions/hex_token.hpp"
#include "conversions/items.hpp"
#include "conversions/mode_loop.hpp"
#include "output/line_format.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace utf8hex {

namespace {

// The separator and pair of each kind of UTF-8 byte, indexed by its payload
// bits. The byte's fixed bits are then part of the table's address.
constexpr auto continuation_pairs = std::span(separated_pairs).subspan<0x80, 0x40>();
constexpr auto two_byte_lead_pairs = std::span(separated_pairs).subspan<0xC0, 0x20>();
// A view that is too short would read into its neighbour.
static_assert(continuation_pairs.size() == 0x3F + 1, "one for each six bits of payload");
static_assert(two_byte_lead_pairs.size() == 0x800 >> 6, "one for each lead of C0 to DF");

// The first two bytes of a three- or four-byte form, each with its
// separator, padded to eight characters: " E2 82". One fixed move writes
// both.
using two_separated_pairs = std::array<char, std::bit_ceil(utf8_item_length(2))>;

// Indexed by the code value without its last one or two groups of six bits.
template <std::size_t lowest_lead, std::size_t count>
constexpr std::array<two_separated_pairs, count> first_two_bytes = [] {
    std::array<two_separated_pairs, count> starts{};
    for (std::size_t bits = 0; bits != count; ++bits) {
        const separated_pair& first = separated_pairs[lowest_lead + (bits >> 6)];
        const separated_pair& second = continuation_pairs[bits & 0x3F];
        std::copy_n(first.begin(), byte_item_length, starts[bits].begin());
        std::copy_n(second.begin(), byte_item_length, starts[bits].begin() + byte_item_length);
    }
    return starts;
}();

constexpr const auto& three_byte_starts = first_two_bytes<0xE0, 0x400>; // code >> 6
constexpr const auto& four_byte_starts = first_two_bytes<0xF0, 0x200>;  // code >> 12

void put_first_two_bytes(char* at, const two_separated_pairs& first_two) {
    std::memcpy(at, first_two.data(), first_two.size());
}

// The marker with its separator, padded like a byte's separator and pair.
constexpr auto separated_marker = separated_item<separated_pair>(compress_error_marker);

// Writes the item of `code` at `at`, separator first, and returns its end.
// Each byte of the UTF-8 form takes one fixed move, which may write one
// character past the item. Always inline: in the loop, the compiler can
// often tell the form's length from the number of digits read.
[[gnu::always_inline]] inline char* put_utf8_item(char* at, std::uint32_t code) {
    if (code < 0x800) {
        if (code < 0x80) {
            put_separated_pair(at, separated_pairs[code]);
            return at + utf8_item_length(1);
        }
        put_separated_pair(at, two_byte_lead_pairs[code >> 6]);
        put_separated_pair(at + utf8_item_length(1), continuation_pairs[code & 0x3F]);
        return at + utf8_item_length(2);
    }
    if (code < 0x10000) {
        put_first_two_bytes(at, three_byte_starts[code >> 6]);
        put_separated_pair(at + utf8_item_length(2), continuation_pairs[code & 0x3F]);
        return at + utf8_item_length(3);
    }
    if (code < 0x200000) {
        put_first_two_bytes(at, four_byte_starts[code >> 12]);
        put_separated_pair(at + utf8_item_length(2), continuation_pairs[(code >> 6) & 0x3F]);
        put_separated_pair(at + utf8_item_length(3), continuation_pairs[code & 0x3F]);
        return at + utf8_item_length(4);
    }
    put_separated_pair(at, separated_marker);
    static_assert(sizeof item_separator + compress_error_marker.size() == byte_item_length,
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
