/*
 * Checks the text of a finished output line against sinks of different buffer sizes. Both tests go
 * through line_of, which begins a line, puts the items, ends it and returns what the sink
 * collected.
 */
#include "harness/memory_sink.hpp"
#include "output/output_line.hpp"

#include <cstring>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace utf8hex {
namespace {

using harness::collect_output;

std::string line_of(const std::vector<std::string_view>& items, std::size_t buffer_size) {
    return collect_output(
        [&](byte_sink& sink) {
            std::vector<item_text> texts;
            for (const std::string_view item : items) {
                texts.push_back(make_item(item));
            }
            output_line line = begin_line(sink);
            put_items(line, std::span<const item_text>(texts),
                      [](char* at, const item_text*& item, const item_text*) {
                          // Copies the whole array whatever the item's length; the next copy
                          // starts right after this item's blank and overwrites the surplus.
                          std::memcpy(at, item->chars.data(), item->chars.size());
                          // Advancing `item`, a reference, tells the caller that this one is
                          // consumed.
                          return at + 1 + (item++)->size;
                      });
            end_line(line);
        },
        buffer_size);
}

// Is a line without items still a line?
TEST(OutputLine, EndsAnEmptyLineWithItsNewline) {
    EXPECT_EQ(line_of({}, 5), "\n");
}

// Does every buffer size, down to one byte, give the same single-blank line?
TEST(OutputLine, JoinsItemsWithSingleBlanksAtEveryBufferSize) {
    const std::vector<std::string_view> items{"41", "C3 A9", "XX", "F0 9F 98 80", "0041"};
    // The full line is 29 bytes with its newline, so the sizes run from splitting every item to
    // holding everything at once.
    for (std::size_t size = 1; size <= 40; ++size) {
        EXPECT_EQ(line_of(items, size), "41 C3 A9 XX F0 9F 98 80 0041\n") << size;
    }
}

} // namespace
} // namespace utf8hex
