// Putting bytes into the sink, drained whenever its buffer fills.

#include "output/byte_sink.hpp"

#include <algorithm>

namespace utf8hex {

void put_bytes(byte_sink& sink, std::string_view bytes) {
    while (!bytes.empty()) {
        // A buffer filled exactly waits for more bytes or a flush. With 4 bytes free, 10 go in as
        // 4, a drain, then 6.
        if (sink.used == sink.buffer.size()) {
            flush_sink(sink);
        }
        const std::size_t bytes_left = sink.buffer.size() - sink.used;
        const std::size_t count = std::min(bytes_left, bytes.size());
        std::copy_n(bytes.data(), count, sink.buffer.data() + sink.used);
        sink.used += count;
        bytes.remove_prefix(count);
    }
}

void flush_sink(byte_sink& sink) {
    if (sink.used != 0) {
        sink.drain(sink.context, {sink.buffer.data(), sink.used});
        sink.used = 0;
    }
}

} // namespace utf8hex
