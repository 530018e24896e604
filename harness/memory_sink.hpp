// A byte sink that drains into a string, so that the tests and the fuzzers
// run the pure layers in memory, across buffer boundaries or not.

#pragma once

#include "output/byte_sink.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace utf8hex::harness {

// A buffer of a few bytes, so that every item crosses a buffer boundary, and
// one as large as the program's, so that items take the line's fast path.
inline constexpr std::size_t small_buffer = 5;
inline constexpr std::size_t large_buffer = output_buffer_size;

// Runs `write` against a sink whose buffer holds `buffer_size` bytes and
// returns all it wrote.
template <class Write>
std::string collect_output(Write write, std::size_t buffer_size = small_buffer) {
    std::string text;
    std::vector<char> buffer(buffer_size);
    byte_sink sink{buffer, 0,
                   [](void* context, std::string_view bytes) {
                       static_cast<std::string*>(context)->append(bytes);
                   },
                   &text};
    write(sink);
    flush_sink(sink);
    return text;
}

} // namespace utf8hex::harness
