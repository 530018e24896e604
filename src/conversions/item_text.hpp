#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace utf8hex {

// The text of one output item, built in place: at most four bytes as
// "HH HH HH HH" or one code value of up to eight hex digits.
struct item_text {
    std::array<char, 11> chars;
    std::size_t size;

    [[nodiscard]] constexpr std::string_view view() const { return {chars.data(), size}; }
};

constexpr item_text make_item(std::string_view text) {
    item_text item{};
    for (const char c : text) {
        item.chars[item.size++] = c;
    }
    return item;
}

// Appends `value` in upper-case hex, zero-padded to at least `min_digits`.
constexpr void append_hex(item_text& item, std::uint32_t value, unsigned min_digits) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    unsigned count = min_digits;
    while (count < 8 && (value >> (4 * count)) != 0) {
        ++count;
    }
    for (unsigned shift = 4 * count; shift != 0;) {
        shift -= 4;
        item.chars[item.size++] = digits[(value >> shift) & 0xFU];
    }
}

} // namespace utf8hex
