#pragma once

#include "output/byte_sink.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>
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

// The most characters an item takes where it is written, its blank
// included: the size of item_text's array.
inline constexpr std::size_t item_room = item_text{}.chars.size();

// The one line a run prints: items separated by single blanks, none at the
// start or the end, closed by a newline.
//
// The line writes straight into the sink's buffer at `next`; the sink's
// `used` is brought up to date only when the line must go through the sink
// itself. Every item in the buffer is written with its blank, so the first
// item of the line, which goes without one, takes the slow way.
struct output_line {
    byte_sink* sink;
    char* next;
    bool first_item;
};

inline output_line begin_line(byte_sink& sink) {
    return {&sink, sink.buffer.data() + sink.used, true};
}

// How many items, one after the other, surely fit straight into the buffer
// at `next`: none for the line's first item.
inline std::size_t room_for_items(const output_line& line) {
    if (line.first_item) {
        return 0;
    }
    const std::span<char> buffer = line.sink->buffer;
    return static_cast<std::size_t>(buffer.data() + buffer.size() - line.next) / item_room;
}

// Adds an item the slow way: the first item of the line, or one for which
// the buffer has too little room left.
[[nodiscard]] output_line put_item_in_parts(output_line line, const item_text& item);

// The item that `write` writes, as put_items below describes it.
template <class Write>
item_text make_item_with(Write write) {
    item_text item{};
    item.size = static_cast<std::size_t>(write(item.chars.data()) - item.chars.data()) - 1;
    return item;
}

// Adds the items that `put_one` makes of `inputs`, each with a blank before
// it unless it is the first of the line. `put_one(at, input, last)` writes
// the item of the inputs from `input` on, with its blank, at `at`, up to
// item_room characters; it moves `input` past the one or more inputs it
// used, never past `last`, and returns the end of the item.
//
// As each item uses up at least one input, a batch of as many inputs as
// the buffer has room for items goes straight into the buffer with no test
// of the room at all: the mode loops run in batches of thousands. Defined
// here so that they inline it with their `put_one`.
template <class Input, class PutOne>
inline void put_items(output_line& line, std::span<const Input> inputs, PutOne put_one) {
    const Input* input = inputs.data();
    const Input* const last = input + inputs.size();
    while (input != last) {
        const std::size_t room = room_for_items(line);
        if (room == 0) {
            line = put_item_in_parts(
                line, make_item_with([&](char* at) { return put_one(at, input, last); }));
            continue;
        }
        const Input* const batch_end =
            input + std::min(room, static_cast<std::size_t>(last - input));
        char* next = line.next;
        // `<`, not `!=`: the last item of a batch may use inputs past its end.
        while (input < batch_end) {
            next = put_one(next, input, last);
        }
        line.next = next;
    }
}

// Writes the newline, also after no item at all. The sink's owner flushes.
// Takes the line by value, as put_item_in_parts does: a mode loop whose line
// never has its address taken can keep it in registers.
void end_line(output_line line);

} // namespace utf8hex
