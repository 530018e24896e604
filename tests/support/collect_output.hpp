#pragma once

#include "front_end/byte_sink.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace utf8hex::testing {

// Runs `write` against a sink whose buffer holds only `buffer_size` bytes,
// so that every test also crosses buffer boundaries, and returns all it wrote.
template <class Write>
std::string collect_output(Write write, std::size_t buffer_size = 5) {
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

} // namespace utf8hex::testing
