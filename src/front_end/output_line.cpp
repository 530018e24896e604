/*
 * Joins items into one line: first_item, cleared by the first put_item, decides whether a blank
 * goes before an item.
 */
#include "front_end/output_line.hpp"

namespace utf8hex {

void put_item(output_line& line, std::string_view item) {
    if (line.first_item) {
        line.first_item = false;
    } else {
        put_bytes(*line.sink, " ");
    }
    put_bytes(*line.sink, item);
}

void end_line(output_line& line) {
    put_bytes(*line.sink, "\n");
    flush_sink(*line.sink);
}

} // namespace utf8hex
