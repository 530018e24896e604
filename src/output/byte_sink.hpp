#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace utf8hex {

// Bytes on their way out, gathered in a fixed buffer that `drain` empties
// whenever it fills and when the writer flushes. The caller owns the buffer,
// so nothing here allocates, and the same code writes to standard output, to
// a test's string or to nowhere at all.
struct byte_sink {
    std::span<char> buffer;
    std::size_t used;
    void (*drain)(void* context, std::string_view bytes);
    void* context;
};

void put_bytes(byte_sink& sink, std::string_view bytes);

// Hands everything buffered to `drain`.
void flush_sink(byte_sink& sink);

} // namespace utf8hex
