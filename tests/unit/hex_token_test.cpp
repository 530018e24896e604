// The token reader on a table of tokens, the bytes either side of every
// digit range among them.

#include "harness/command_table.hpp"
#include "harness/read_hex_token.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace utf8hex {
namespace {

using harness::hex_token;
using harness::read_hex_token;

struct token_case {
    std::string_view token;
    bool has_number;
    std::uint32_t value;
};

void PrintTo(const token_case& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.token));
}

// Each case is named for its token, as the command table's cases are for
// their arguments: "0x41" is 0x41, "-1" m1 and " 41" x2041.
std::string token_name(const ::testing::TestParamInfo<token_case>& info) {
    return harness::argument_name(std::string(info.param.token));
}

class ReadHexToken : public ::testing::TestWithParam<token_case> {};

// Does every token read as the "%lx" scan would, with 32-bit wrap-around and
// "no number" for tokens without a digit?
TEST_P(ReadHexToken, ReadsTheNumberOrReportsNone) {
    const token_case c = GetParam();
    const hex_token got = read_hex_token(std::string(c.token).c_str());
    EXPECT_EQ(got.has_number, c.has_number);
    if (c.has_number) {
        EXPECT_EQ(got.value, c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadHexToken,
    ::testing::Values(token_case{"41", true, 0x41}, token_case{"   41", true, 0x41},
                      token_case{"\t41", true, 0x41}, token_case{"\n\v\f\r 41", true, 0x41},
                      token_case{"41zz", true, 0x41}, token_case{"41 42", true, 0x41},
                      token_case{"0x41", true, 0x41}, token_case{"0X41", true, 0x41},
                      token_case{"+41", true, 0x41}, token_case{"0", true, 0},
                      token_case{"00", true, 0}, token_case{"0g", true, 0},
                      token_case{"-1", true, 0xFFFFFFFF}, token_case{"-0x41", true, 0xFFFFFFBF},
                      token_case{"-FFFFFFFF", true, 0x1}, token_case{"123456789", true, 0x23456789},
                      token_case{"100000041", true, 0x41}, token_case{"FFFFFFFF", true, 0xFFFFFFFF},
                      token_case{"abcdef", true, 0xABCDEF}, token_case{"ABCDEF", true, 0xABCDEF},
                      token_case{"0x0x41", true, 0}, token_case{"0X0X", true, 0},
                      token_case{"000000000000000000000000000041", true, 0x41},
                      // the bytes on either side of each digit range end a number
                      token_case{"9/", true, 9}, token_case{"9:", true, 9},
                      token_case{"F@", true, 0xF}, token_case{"FG", true, 0xF},
                      token_case{"f`", true, 0xF}, token_case{"fg", true, 0xF},
                      token_case{"0w1", true, 0}, token_case{"0y1", true, 0}),
    token_name);

INSTANTIATE_TEST_SUITE_P(
    NoNumber, ReadHexToken,
    ::testing::Values(
        token_case{"", false, 0}, token_case{" ", false, 0}, token_case{"+", false, 0},
        token_case{"-", false, 0}, token_case{"0x", false, 0}, token_case{"0X", false, 0},
        token_case{"-0x", false, 0}, token_case{"zz", false, 0}, token_case{"g1", false, 0},
        token_case{"x41", false, 0}, token_case{"U+0041", false, 0}, token_case{"0xg", false, 0},
        token_case{"- 41", false, 0}, token_case{"0x 41", false, 0}, token_case{"--41", false, 0},
        token_case{"-+41", false, 0}, token_case{"0x-41", false, 0},
        // the bytes on either side of each digit range are not digits, and
        // those beside the white space are not white space
        token_case{"/", false, 0}, token_case{":", false, 0}, token_case{"@", false, 0},
        token_case{"G", false, 0}, token_case{"`", false, 0}, token_case{"g", false, 0},
        token_case{"-/", false, 0}, token_case{"0x:", false, 0}, token_case{"\b41", false, 0},
        token_case{"\x0E"
                   "41",
                   false, 0},
        token_case{"!41", false, 0},
        token_case{"\x1F"
                   "41",
                   false, 0},
        // bytes from 0x80 up are neither white space nor digits
        token_case{"\xA0"
                   "41",
                   false, 0},
        token_case{"\x85"
                   "41",
                   false, 0}),
    token_name);

} // namespace
} // namespace utf8hex
