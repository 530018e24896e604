#include "output/output_line.hpp"

#include <cstring>

namespace utf8hex {

void put_item(output_line& line, std::string_view text) {
    byte_sink& sink = *line.sink;
    const std::size_t blank = line.first_item ? 0 : 1;
    line.first_item = false;
    if (char* const at = room_for(sink, blank + text.size())) {
        *at = ' '; // the first item's text overwrites it: one store, no branch
        std::memcpy(at + blank, text.data(), text.size());
        wrote_up_to(sink, at + blank + text.size());
        return;
    }
    put_bytes(sink, std::string_view{" ", blank});
    put_bytes(sink, text);
}

void end_line(output_line& line) {
    put_bytes(*line.sink, "\n");
}

} // namespace utf8hex
