#pragma once

#include "output/byte_sink.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace utf8hex {

// What the mode loops share about the items they write: one item for each
// token (or each sequence of tokens), written with the blank before it, in
// fixed moves that may run a few characters past its end.

// The length of an item with its blank: " HH" for each byte of a UTF-8
// form, " HHHH" for a code value of four digits.
inline constexpr std::size_t byte_item = 3;
constexpr std::size_t utf8_item(std::size_t count) {
    return count * byte_item;
}
inline constexpr std::size_t four_digit_item = 5;

// Room for any one item's writes, overrun and all (" F0 9F 98 80 " is the
// longest), where an item that goes the slow way is written first, as any
// other is, and then handed to the line.
using item_room = std::array<char, 16>;

// How many of the `tokens_left` tokens' items surely go straight into the
// sink's buffer, with no test of the room: each item takes at most an
// item_room, and uses up at least one token.
inline std::size_t items_with_room(const byte_sink& out, std::ptrdiff_t tokens_left) {
    return std::min(room_left(out) / item_room{}.size(), static_cast<std::size_t>(tokens_left));
}

} // namespace utf8hex
