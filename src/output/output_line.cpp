#include "output/output_line.hpp"

namespace utf8hex {

namespace {

// Hands the line's writes over to the sink, for writing through it.
byte_sink& sink_of(const output_line& line) {
    byte_sink& sink = *line.sink;
    sink.used = static_cast<std::size_t>(line.next - sink.buffer.data());
    return sink;
}

} // namespace

output_line put_item_in_parts(output_line line, const item_text& item) {
    byte_sink& sink = sink_of(line);
    const std::size_t blank = line.first_item ? 0 : 1;
    const std::string_view text{&item.chars[1 - blank], blank + item.size};
    if (sink.buffer.size() - sink.used >= item_room) {
        // The first item of a line with room: one fixed move, no call, as a
        // run with a single token does nothing else.
        std::memcpy(sink.buffer.data() + sink.used, text.data(), item_room - 1);
        sink.used += text.size();
    } else {
        put_bytes(sink, text);
    }
    return {&sink, sink.buffer.data() + sink.used, false};
}

// cppcheck-suppress passedByValue ; by value on purpose, see the header
void end_line(output_line line) {
    put_bytes(sink_of(line), "\n");
}

} // namespace utf8hex
