#pragma once

#include "output/byte_sink.hpp"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace utf8hex {

// The text of one item, at most four bytes as "HH HH HH HH" or one code value
// of up to eight hex digits, after the blank that separates it from the item
// before: chars[0] is always ' ', and the text is chars[1] to chars[size].
// The array is longer than any item so that it is always copied whole, in
// fixed moves, blank and all, whatever the item's length.
struct item_text {
    std::array<char, 16> chars;
    std::size_t size;

    [[nodiscard]] constexpr std::string_view view() const { return {&chars[1], size}; }
};

constexpr item_text make_item(std::string_view text) {
    item_text item{};
    item.chars[0] = ' ';
    for (const char c : text) {
        item.chars[++item.size] = c;
    }
    return item;
}

// The one line a run prints: items separated by single blanks, none at the
// start or the end, closed by a newline.
//
// While the line is open it writes straight into the sink's buffer at
// `next`, as long as `next` is before `limit`: the last place at which a
// whole item still fits in the buffer, or the buffer's start where none
// ever does. The sink's `used` is brought up to date only when
// the line must go through the sink itself. Kept by value in the mode loop,
// these stay in registers: no byte written can be mistaken for a change to
// them, as it could if they lived in the sink.
//
// Every item in the buffer is copied with its blank. The first item of the
// line must go without one, so a line begins with no room at all (`limit`
// at `next`): the first item takes the slow way, which looks at
// `first_item`, and no later item pays for the test.
struct output_line {
    byte_sink* sink;
    char* next;
    char* limit;
    bool first_item;
};

inline output_line begin_line(byte_sink& sink) {
    char* const next = sink.buffer.data() + sink.used;
    return {&sink, next, next, true};
}

// The most characters an item takes in the buffer, its blank included: the
// size of item_text's array.
inline constexpr std::size_t item_room = item_text{}.chars.size();

// Adds an item the slow way: the first item of the line, or one for which
// the buffer has too little room left.
[[nodiscard]] output_line put_item_in_parts(output_line line, const item_text& item);

// The item that `write` writes, as put_item_with below describes it.
template <class Write>
item_text make_item_with(Write write) {
    item_text item{};
    item.size = static_cast<std::size_t>(write(item.chars.data()) - item.chars.data()) - 1;
    return item;
}

// Adds one item, with a blank before it unless it is the first. `write`
// writes the item with its blank at the `char*` it is given, up to
// item_room characters, and returns the end of the item: straight into the
// buffer where there is room, else into an item_text for the slow way.
// Defined here because it runs once for every item and the mode loops
// inline it.
template <class Write>
inline void put_item_with(output_line& line, Write write) {
    if (line.next < line.limit) {
        line.next = write(line.next);
        return;
    }
    line = put_item_in_parts(line, make_item_with(write));
}

// Adds an item that is already made.
inline void put_item(output_line& line, const item_text& item) {
    put_item_with(line, [&item](char* at) {
        // Whatever lies past the item's end is overwritten by what follows it.
        std::memcpy(at, item.chars.data(), item.chars.size());
        return at + 1 + item.size;
    });
}

// Writes the newline, also after no item at all. The sink's owner flushes.
// Takes the line by value, as put_item_in_parts does: a mode loop whose line
// never has its address taken can keep it in registers.
void end_line(output_line line);

} // namespace utf8hex
