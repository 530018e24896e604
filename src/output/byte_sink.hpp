// The byte sink, a fixed buffer that everything the tool writes goes
// through.

#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace utf8hex {

// Bytes on their way out, gathered in a fixed buffer. `drain` empties it
// whenever it fills, and when the writer flushes. The caller owns the
// buffer, so nothing here allocates. The same code writes to standard
// output, to a test's string or to nowhere at all. `used` is the one write
// position.
struct byte_sink {
    std::span<char> buffer;
    std::size_t used;
    void (*drain)(void* context, std::string_view bytes);
    void* context;
};

// How much output the program gathers before it writes: the whole line of
// most runs in one write, and few writes for the longest. It is here, below
// the program, so that the tests and the benchmark give a sink the same
// size.
inline constexpr std::size_t output_buffer_size = std::size_t{64} * 1024;

// How many more bytes go into the buffer before it must be drained.
[[nodiscard]] inline std::size_t room_left(const byte_sink& sink) {
    return sink.buffer.size() - sink.used;
}

// Where `size` more bytes can be written straight into the buffer, or
// nullptr where it has less room left. They then go through put_bytes. The
// writer says how far it wrote with wrote_up_to.
[[nodiscard]] inline char* room_for(byte_sink& sink, std::size_t size) {
    return room_left(sink) >= size ? sink.buffer.data() + sink.used : nullptr;
}

inline void wrote_up_to(byte_sink& sink, const char* end) {
    sink.used = static_cast<std::size_t>(end - sink.buffer.data());
}

// Adds `bytes`, and drains the buffer as often as it fills: the slow way.
void put_bytes(byte_sink& sink, std::string_view bytes);

// Hands everything buffered to `drain`.
void flush_sink(byte_sink& sink);

} // namespace utf8hex
