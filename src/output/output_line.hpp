// The one line a run prints, its items separated by single blanks.

#pragma once

#include "output/byte_sink.hpp"

#include <string_view>

namespace utf8hex {

// The one line that a run prints: items separated by item_separator
// (line_format.hpp), none at the start or the end, and a newline. Each
// item comes with its separator before it, as the mode loops write items
// straight into the buffer. The line drops the separator of its first
// item.
struct output_line {
    byte_sink* sink;
    bool first_item;
};

inline output_line begin_line(byte_sink& sink) {
    return {&sink, true};
}

// Adds one item: `item` is its separator and its text (" 41", " C3 A9"). This
// is the slow way, for the items that do not go straight into the buffer.
void put_item(output_line& line, std::string_view item);

// Writes the newline, also after no item at all. The sink's owner flushes.
void end_line(output_line& line);

} // namespace utf8hex
