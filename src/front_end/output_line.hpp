#pragma once

#include "front_end/byte_sink.hpp"

#include <string_view>

namespace utf8hex {

// The one line a run prints: items separated by single blanks, none at the
// start or the end, closed by a newline.
struct output_line {
    byte_sink* sink;
    bool first_item;
};

inline output_line begin_line(byte_sink& sink) {
    return {&sink, true};
}

void put_item(output_line& line, std::string_view item);

// Writes the newline, also after no item at all, and flushes the line.
void end_line(output_line& line);

} // namespace utf8hex
