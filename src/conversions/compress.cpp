#include "conversions/compress.hpp"

#include "front_end/hex_token.hpp"
#include "front_end/output_line.hpp"

#include <array>
#include <cstddef>

namespace utf8hex {

namespace {

item_text bytes_item(std::span<const std::uint32_t> bytes) {
    item_text item{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) {
            item.chars[item.size++] = ' ';
        }
        append_hex(item, bytes[i], 2);
    }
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
    return make_item(compress_error_marker);
}

void run_compress(std::span<const char* const> tokens, byte_sink& out) {
    output_line line = begin_line(out);
    for (const char* token : tokens) {
        const hex_token code = read_hex_token(token);
        if (code.has_number) {
            put_item(line, encode_utf8(code.value).view());
        } else {
            put_item(line, compress_error_marker);
        }
    }
    end_line(line);
}

} // namespace utf8hex
