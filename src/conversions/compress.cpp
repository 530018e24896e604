#include "conversions/compress.hpp"

#include "conversions/hex_token.hpp"
#include "output/hex_digits.hpp"

#include <cstdint>
#include <cstring>

namespace utf8hex {

namespace {

// Writes the item of `code` at `at`, its blank first, and returns its end:
// byte i of the UTF-8 form, with the blank before it, at at[3 i] onwards,
// each in one fixed move that may run one character past the item. The
// bytes are sums rather than ORs (the parts never overlap), so that the
// constant part of each is folded into the table's address.
// Forced inline so that the compress loop has it in place.
[[gnu::always_inline]] inline char* put_utf8_item(char* at, std::uint32_t code) {
    if (code < 0x80) {
        put_blank_and_pair(at, code);
        return at + 3;
    }
    if (code < 0x800) {
        put_blank_and_pair(at, 0xC0 + (code >> 6));
        put_blank_and_pair(at + 3, 0x80 + (code & 0x3F));
        return at + 6;
    }
    if (code < 0x10000) {
        put_blank_and_pair(at, 0xE0 + (code >> 12));
        put_blank_and_pair(at + 3, 0x80 + ((code >> 6) & 0x3F));
        put_blank_and_pair(at + 6, 0x80 + (code & 0x3F));
        return at + 9;
    }
    if (code < 0x200000) {
        put_blank_and_pair(at, 0xF0 + (code >> 18));
        put_blank_and_pair(at + 3, 0x80 + ((code >> 12) & 0x3F));
        put_blank_and_pair(at + 6, 0x80 + ((code >> 6) & 0x3F));
        put_blank_and_pair(at + 9, 0x80 + (code & 0x3F));
        return at + 12;
    }
    std::memcpy(at, compress_error_marker.chars.data(), compress_error_marker.chars.size());
    return at + 1 + compress_error_marker.size;
}

} // namespace

item_text encode_utf8(std::uint32_t code) {
    return make_item_with([code](char* at) { return put_utf8_item(at, code); });
}

void run_compress(std::span<const char* const> tokens, byte_sink& out) {
    output_line line = begin_line(out);
    for (const char* token : tokens) {
        // A token without a number reads as FFFFFFFF, which has no UTF-8
        // form either: the marker in both cases.
        const std::uint32_t code = read_hex_token(token).value;
        put_item_with(line, [code](char* at) { return put_utf8_item(at, code); });
    }
    end_line(line);
}

} // namespace utf8hex
