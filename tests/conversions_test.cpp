#include "conversions/compress.hpp"
#include "conversions/expand.hpp"

#include <gtest/gtest.h>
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
        EXPECT_EQ(encode_utf8(c.code).view(), c.item) << std::hex << c.code;
    }
}

// Is a code value written with four digits at least, and with all of its
// digits when it needs more?
TEST(FormatCode, PadsToFourDigitsAndNeverTruncates) {
    const struct {
        std::uint32_t code;
        std::string_view item;
    } cases[] = {
        {0x0, "0000"},
        {0xE9, "00E9"},
        {0xFFFF, "FFFF"},
        {0x12345, "12345"},
        {0x100000, "100000"},
        {0x1000000, "1000000"},
        {0xFFFFFF00, "FFFFFF00"},
        {0xFFFFFFFF, "FFFFFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_code(c.code).view(), c.item) << std::hex << c.code;
    }
}

struct sequence_case {
    std::vector<const char*> tokens;
    decoded_sequence expected;
};

// Does the decoder use up exactly the tokens the sequence took, valid or not,
// so that the next sequence starts at the right argument?
TEST(DecodeUtf8, UsesUpTheTokensItTakes) {
    const sequence_case cases[] = {
        {{"41", "C3"}, {1, true, 0x41}},
        {{"C3", "A9"}, {2, true, 0xE9}},
        {{"E2", "82", "AC", "41"}, {3, true, 0x20AC}},
        {{"C3", "41"}, {2, true, 0xC1}}, // continuation pattern unchecked
        {{"C0", "80"}, {2, true, 0x0}},  // overlong forms pass
        {{"ED", "A0", "80"}, {3, true, 0xD800}},
        {{"1C3", "A9"}, {2, true, 0xE9}}, // only the low bits classify
        {{"100"}, {1, true, 0x100}},
        {{"-100"}, {1, true, 0xFFFFFF00}},
        {{"C3"}, {1, false, 0}}, // cut off by the end
        {{"E2", "82"}, {2, false, 0}},
        {{"E2", "zz"}, {2, false, 0}},
        {{"C3", "zz", "41"}, {2, false, 0}}, // a bad continuation is used up
        {{"E2", "zz", "82", "AC"}, {2, false, 0}},
        {{"E2", "82", "zz"}, {3, false, 0}},
        {{"C3", ""}, {2, false, 0}},
        {{"80", "80"}, {1, false, 0}}, // lone continuation
        {{"F0", "9F", "98", "80"}, {1, false, 0}},
        {{"FF"}, {1, false, 0}},
        {{"-1"}, {1, false, 0}},
        {{"zz", "41"}, {1, false, 0}},
    };
    for (const auto& c : cases) {
        const decoded_sequence got = decode_utf8(c.tokens);
        const std::string where = ::testing::PrintToString(c.tokens);
        EXPECT_EQ(got.tokens_used, c.expected.tokens_used) << where;
        EXPECT_EQ(got.decoded, c.expected.decoded) << where;
        if (c.expected.decoded) {
            EXPECT_EQ(got.code, c.expected.code) << where;
        }
    }
}

} // namespace
} // namespace utf8hex
