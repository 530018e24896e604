#include "conversions/compress.hpp"
#include "conversions/expand.hpp"

#include <gtest/gtest.h>
#include <string_view>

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
        {0x0, "0000"},          {0xE9, "00E9"},           {0xFFFF, "FFFF"},
        {0x10000, "10000"},     {0x12345, "12345"},       {0x100000, "100000"},
        {0x1000000, "1000000"}, {0xFFFFFF00, "FFFFFF00"}, {0xFFFFFFFF, "FFFFFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_code(c.code).view(), c.item) << std::hex << c.code;
    }
}

} // namespace
} // namespace utf8hex
