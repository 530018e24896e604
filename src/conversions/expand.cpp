#include "conversions/expand.hpp"

#include "front_end/hex_token.hpp"
#include "front_end/output_line.hpp"

namespace utf8hex {

decoded_sequence decode_utf8(std::span<const char* const> tokens) {
    const hex_token lead = read_hex_token(tokens[0]);
    if (!lead.has_number) {
        return {1, false, 0};
    }
    const std::uint32_t b = lead.value;
    if ((b & 0x80) == 0) {
        return {1, true, b};
    }
    std::size_t continuations = 0;
    std::uint32_t code = 0;
    if ((b & 0xE0) == 0xC0) {
        continuations = 1;
        code = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        continuations = 2;
        code = b & 0x0F;
    } else {
        return {1, false, 0};
    }
    std::size_t used = 1;
    for (std::size_t k = 0; k < continuations; ++k) {
        if (used == tokens.size()) {
            return {used, false, 0};
        }
        const hex_token next = read_hex_token(tokens[used++]);
        if (!next.has_number) {
            return {used, false, 0};
        }
        code = (code << 6) | (next.value & 0x3F);
    }
    return {used, true, code};
}

item_text format_code(std::uint32_t code) {
    item_text item{};
    append_hex(item, code, 4);
    return item;
}

void run_expand(std::span<const char* const> tokens, byte_sink& out) {
    output_line line = begin_line(out);
    while (!tokens.empty()) {
        const decoded_sequence sequence = decode_utf8(tokens);
        if (sequence.decoded) {
            put_item(line, format_code(sequence.code).view());
        } else {
            put_item(line, expand_error_marker);
        }
        tokens = tokens.subspan(sequence.tokens_used);
    }
    end_line(line);
}

} // namespace utf8hex
