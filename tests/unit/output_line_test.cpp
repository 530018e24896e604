// The output line: its blanks, its newline, and items across every buffer
// boundary.

#include "harness/memory_sink.hpp"
#include "output/output_line.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace utf8hex {
namespace {

using harness::collect_output;

std::string line_of(const std::vector<std::string_view>& items, std::size_t buffer_size) {
    return collect_output(
        [&](byte_sink& sink) {
            output_line line = begin_line(sink);
            for (const std::string_view item : items) {
                put_item(line, item);
            }
            end_line(line);
        },
        buffer_size);
}

// Is a line without items still a line?
TEST(OutputLine, EndsAnEmptyLineWithItsNewline) {
    EXPECT_EQ(line_of({}, 5), "\n");
}

// Does every buffer size, down to one byte, give the same single-blank line,
// whether an item fits in the room left or crosses the end of the buffer?
TEST(OutputLine, JoinsItemsWithSingleBlanksAtEveryBufferSize) {
    const std::vector<std::string_view> items{" 41", " C3 A9", " XX", " F0 9F 98 80", " 0041"};
    for (std::size_t size = 1; size <= 40; ++size) {
        EXPECT_EQ(line_of(items, size), "41 C3 A9 XX F0 9F 98 80 0041\n") << size;
    }
}

} // namespace
} // namespace utf8hex
