#pragma once

#include "output/byte_sink.hpp"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace utf8hex {

// The text of one item: at most four bytes as "HH HH HH HH" or one code
// value of up to eight hex digits. The array is longer than any item so
// that it is always copied whole, in two fixed moves, whatever the item's
// length; only the first `size` characters count.
struct item_text {
    std::array<char, 16> chars;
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

// The one line a run prints: items separated by single blanks, none at the
// start or the end, closed by a newline.
//
// While the line is open it writes straight into the sink's buffer through
// `next` and `end`, and the sink's `used` is brought up to date only when
// the line must go through the sink itself. Kept by value in the mode loop,
// these stay in registers: no byte written can be mistaken for a change to
// them, as it could if they lived in the sink.
struct output_line {
    byte_sink* sink;
    char* next;
    char* end;
    bool first_item;
};

inline output_line begin_line(byte_sink& sink) {
    char* const start = sink.buffer.data();
    return {&sink, start + sink.used, start + sink.buffer.size(), true};
}

// Adds an item where the buffer has too little room left for put_item.
[[nodiscard]] output_line put_item_in_parts(output_line line, const item_text& item);

// Adds one item, with a blank before it unless it is the first. Defined here
// because it runs once for every item and the mode loops inline it.
inline void put_item(output_line& line, const item_text& item) {
    if (static_cast<std::size_t>(line.end - line.next) < 1 + item.chars.size()) {
        line = put_item_in_parts(line, item);
        return;
    }
    // The blank is written either way and overwritten by the item when none
    // is due; whatever lies past the item's end is overwritten by what
    // follows it.
    const std::size_t separator = line.first_item ? 0 : 1;
    line.first_item = false;
    *line.next = ' ';
    std::memcpy(line.next + separator, item.chars.data(), item.chars.size());
    line.next += separator + item.size;
}

// Adds an item of exactly four characters, written straight into the buffer
// rather than copied whole from an item_text: the usual items of expand mode.
inline void put_four_chars(output_line& line, const std::array<char, 4>& chars) {
    if (static_cast<std::size_t>(line.end - line.next) < 1 + chars.size()) {
        line = put_item_in_parts(line, make_item({chars.data(), chars.size()}));
        return;
    }
    const std::size_t separator = line.first_item ? 0 : 1;
    line.first_item = false;
    *line.next = ' ';
    std::memcpy(line.next + separator, chars.data(), chars.size());
    line.next += separator + chars.size();
}

// Writes the newline, also after no item at all. The sink's owner flushes.
// Takes the line by value, as put_item_in_parts does: a mode loop whose line
// never has its address taken can keep it in registers.
void end_line(output_line line);

} // namespace utf8hex
