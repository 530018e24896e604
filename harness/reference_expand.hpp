// Expand mode written plainly from the manual page's rules, one token at a
// time and apart from the tool's tables. The fuzzer and the unit tests hold
// the expand loop to it.

#pragma once

#include "harness/hex.hpp"
#include "harness/line_words.hpp"
#include "harness/read_hex_token.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace utf8hex::harness {

namespace reference_detail {

// Takes the next token, if there is one, and reads it.
inline std::optional<std::uint32_t> take(std::span<const char* const> tokens, std::size_t& next) {
    if (next == tokens.size()) {
        return std::nullopt;
    }
    const hex_token token = read_hex_token(tokens[next++]);
    if (!token.has_number) {
        return std::nullopt;
    }
    return token.value;
}

// One item for the sequence at tokens[next], with `next` moved past every
// token it takes.
inline std::string item(std::span<const char* const> tokens, std::size_t& next) {
    const std::optional<std::uint32_t> lead = take(tokens, next);
    if (!lead) {
        return "XXXX";
    }
    const std::uint32_t b = *lead;
    if ((b & 0x80) == 0) {
        return hex(b, 4);
    }
    if ((b & 0xE0) == 0xC0) {
        const std::optional<std::uint32_t> b2 = take(tokens, next);
        return b2 ? hex(((b & 0x1F) << 6) | (*b2 & 0x3F), 4) : "XXXX";
    }
    if ((b & 0xF0) == 0xE0) {
        const std::optional<std::uint32_t> b2 = take(tokens, next);
        if (!b2) {
            return "XXXX";
        }
        const std::optional<std::uint32_t> b3 = take(tokens, next);
        return b3 ? hex(((b & 0x0F) << 12) | ((*b2 & 0x3F) << 6) | (*b3 & 0x3F), 4) : "XXXX";
    }
    return "XXXX";
}

} // namespace reference_detail

// The line that expand mode prints for `tokens`.
inline std::string reference_expand_line(std::span<const char* const> tokens) {
    std::vector<std::string> items;
    for (std::size_t next = 0; next < tokens.size();) {
        items.push_back(reference_detail::item(tokens, next));
    }
    return join_words(items);
}

} // namespace utf8hex::harness
