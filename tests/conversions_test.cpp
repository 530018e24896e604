#include "conversions/compress.hpp"
#include "conversions/expand.hpp"
#include "harness/memory_sink.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace utf8hex {
namespace {

// Does each length of UTF-8 form begin and end at the right value, with the
// marker from 0x200000 up?
TEST(EncodeUtf8, WritesEachRangeBoundary) {
    const struct {
        std::uint32_t code;
        std::string_view item;
    } cases[] = {
        {0x0, "00"},
        {0x41, "41"},
        {0x7F, "7F"},
        {0x80, "C2 80"},
        {0xE9, "C3 A9"},
        {0x7FF, "DF BF"},
        {0x800, "E0 A0 80"},
        {0x20AC, "E2 82 AC"},
        {0xD800, "ED A0 80"},
        {0xDFFF, "ED BF BF"},
        {0xFFFF, "EF BF BF"},
        {0x10000, "F0 90 80 80"},
        {0x1F600, "F0 9F 98 80"},
        {0x10FFFF, "F4 8F BF BF"},
        {0x110000, "F4 90 80 80"},
        {0x1FFFFF, "F7 BF BF BF"},
        {0x200000, "XX"},
        {0xFFFFFFFF, "XX"},
    };
    for (const auto& c : cases) {
        item_room room{};
        const std::string_view item = encode_utf8(c.code, room); // blank first
        EXPECT_EQ(item.substr(0, 1), " ") << std::hex << c.code;
        EXPECT_EQ(item.substr(1), c.item) << std::hex << c.code;
    }
}

// Is a code value written with four digits at least, and with all of its
// digits when it needs more? (A value above FF with bit 7 clear is a code
// value written whole.) Does a sequence use exactly its own tokens?
TEST(ExpandSequence, PadsToFourDigitsAndNeverTruncates) {
    const struct {
        std::vector<const char*> tokens;
        std::string_view item;
        std::size_t used;
    } cases[] = {
        {{"0"}, "0000", 1},
        {{"C3", "A9", "41"}, "00E9", 2},
        {{"EF", "BF", "BF", "41"}, "FFFF", 3},
        {{"10000"}, "10000", 1},
        {{"12345"}, "12345", 1},
        {{"100000"}, "100000", 1},
        {{"1000000"}, "1000000", 1},
        {{"FFFFFF00"}, "FFFFFF00", 1},
        {{"E2", "82"}, "XXXX", 2},
        {{"C3", "zz", "41"}, "XXXX", 2},
    };
    for (const auto& c : cases) {
        item_room room{};
        const char* const* token = c.tokens.data();
        const std::string_view item = expand_sequence(token, token + c.tokens.size(), room);
        EXPECT_EQ(item.substr(0, 1), " ") << c.tokens[0];
        EXPECT_EQ(item.substr(1), c.item) << c.tokens[0];
        EXPECT_EQ(static_cast<std::size_t>(token - c.tokens.data()), c.used) << c.tokens[0];
    }
}

// The loops write as many items at a time as the buffer surely has room
// for. Does every buffer size, so that such a batch ends at every place in
// the input, within a sequence too, give the same line?
TEST(ModeLoops, GiveTheSameLineWhereverABatchEnds) {
    const std::vector<const char*> group_of_bytes{"41", "C3", "A9", "E2", "82", "AC", "80", "F0"};
    std::vector<const char*> bytes;
    std::string expanded;
    for (int i = 0; i < 7; ++i) {
        bytes.insert(bytes.end(), group_of_bytes.begin(), group_of_bytes.end());
        expanded += "0041 00E9 20AC XXXX XXXX ";
    }
    bytes.insert(bytes.end(), {"E2", "82"}); // cut short by the end
    expanded += "XXXX\n";

    const std::vector<const char*> group_of_codes{"41", "E9", "20AC", "1F600", "200000"};
    std::vector<const char*> codes;
    std::string compressed;
    for (int i = 0; i < 7; ++i) {
        codes.insert(codes.end(), group_of_codes.begin(), group_of_codes.end());
        compressed += std::string(i == 0 ? "" : " ") + "41 C3 A9 E2 82 AC F0 9F 98 80 XX";
    }
    compressed += "\n";

    for (std::size_t size = 1; size <= 100; ++size) {
        EXPECT_EQ(harness::collect_output([&](byte_sink& sink) { run_expand(bytes, sink); }, size),
                  expanded)
            << size;
        EXPECT_EQ(
            harness::collect_output([&](byte_sink& sink) { run_compress(codes, sink); }, size),
            compressed)
            << size;
    }
}

} // namespace
} // namespace utf8hex
