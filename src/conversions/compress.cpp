#include "conversions/compress.hpp"

#include "conversions/hex_token.hpp"
#include "output/hex_digits.hpp"

#include <array>
#include <cstddef>

namespace utf8hex {

namespace {

// Byte i of the item goes to chars[3 i], with a blank before each but the first.
template <std::size_t count>
item_text bytes_item(const std::array<std::uint32_t, count>& bytes) {
    item_text item{};
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0) {
            item.chars[3 * i - 1] = ' ';
        }
        put_hex_pair(&item.chars[3 * i], bytes[i]);
    }
    item.size = 3 * count - 1;
    return item;
}

} // namespace

item_text encode_utf8(std::uint32_t code) {
    if (code < 0x80) {
        return bytes_item(std::array{code});
    }
    if (code < 0x800) {
        return bytes_item(std::array{0xC0 | (code >> 6), 0x80 | (code & 0x3F)});
    }
    if (code < 0x10000) {
        return bytes_item(
            std::array{0xE0 | (code >> 12), 0x80 | ((code >> 6) & 0x3F), 0x80 | (code & 0x3F)});
    }
    if (code < 0x200000) {
        return bytes_item(std::array{0xF0 | (code >> 18), 0x80 | ((code >> 12) & 0x3F),
                                     0x80 | ((code >> 6) & 0x3F), 0x80 | (code & 0x3F)});
    }
    return compress_error_marker;
}

void run_compress(std::span<const char* const> tokens, byte_sink& out) {
    output_line line = begin_line(out);
    for (const char* token : tokens) {
        const hex_token code = read_hex_token(token);
        put_item(line, code.has_number ? encode_utf8(code.value) : compress_error_marker);
    }
    end_line(line);
}

} // namespace utf8hex
