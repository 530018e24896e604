#pragma once

#include "output/byte_sink.hpp"

#include <string_view>

namespace utf8hex {

// The one line a run prints: items separated by single blanks, none at the
// start or the end, closed by a newline. The items go into the sink; the
// line only knows whether the next one is its first, which goes without a
// blank.
struct output_line {
    byte_sink* sink;
    bool first_item;
};

inline output_line begin_line(byte_sink& sink) {
    return {&sink, true};
}

// Adds one item, with a blank before it unless it is the line's first.
void put_item(output_line& line, std::string_view text);

// Writes the newline, also after no item at all. The sink's owner flushes.
void end_line(output_line& line);

} // namespace utf8hex
