// Putting items on the one line a run prints, and ending it.

#include "output/output_line.hpp"

#include "output/line_format.hpp"

#include <cstring>

namespace utf8hex {

void put_item(output_line& line, std::string_view item) {
    if (line.first_item) {
        item.remove_prefix(sizeof item_separator); // the line starts with the text
        line.first_item = false;
    }
    byte_sink& sink = *line.sink;
    if (char* const at = room_for(sink, item.size())) {
        std::memcpy(at, item.data(), item.size());
        wrote_up_to(sink, at + item.size());
        return;
    }
    put_bytes(sink, item);
}

void end_line(output_line& line) {
    put_bytes(*line.sink, "\n");
}

} // namespace utf8hex
