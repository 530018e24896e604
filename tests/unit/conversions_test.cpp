// Both modes in-process: compress against the plain UTF-8 bit layout,
// expand against the plain reference, the code formatter, and the mode
// loops at every small buffer size.

#include "conversions/compress.hpp"
#include "conversions/encoding_forms.hpp"
#include "conversions/expand.hpp"
#include "harness/command_table.hpp"
#include "harness/hex.hpp"
#include "harness/memory_sink.hpp"
#include "harness/reference_expand.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace utf8hex {
namespace {

// A token of the table that is a code value written plainly, in hex digits
// alone and no more than eight, read by the C library; else nothing.
std::optional<std::uint32_t> plain_code(const std::string& token) {
    const bool plain =
        !token.empty() && token.size() <= 8 && std::all_of(token.begin(), token.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        });
    return plain ? std::optional(static_cast<std::uint32_t>(std::stoul(token, nullptr, 16)))
                 : std::nullopt;
}

// Does every lead byte give the length its leading one bits say: none for
// one byte, one for a continuation, two to four for the first byte of that
// many, and five or more for no sequence?
TEST(Utf8SequenceLength, IsTheLeadsLeadingOneBits) {
    for (unsigned lead = 0; lead != 0x100; ++lead) {
        const auto ones =
            static_cast<std::size_t>(std::countl_one(static_cast<std::uint8_t>(lead)));
        std::size_t expected = ones; // the first byte of that many
        if (ones == 0) {
            expected = 1;
        } else if (ones == 1 || ones > 4) {
            expected = 0;
        }
        EXPECT_EQ(utf8_sequence_length(static_cast<std::uint8_t>(lead)), expected)
            << std::hex << lead;
    }
}

// Does each length of UTF-8 form begin and end at the right value, with the
// marker from 0x200000 up? Every line of the command table whose tokens are
// all plain code values is the items compress_item gives for them.
TEST(CompressItem, GivesTheCommandTablesItems) {
    std::size_t checked = 0;
    for (const harness::command_case& c : harness::command_table) {
        if (c.args.empty() || c.args[0] != "-c") {
            continue;
        }
        std::string line;
        bool plain = true;
        for (auto token = c.args.begin() + 1; token != c.args.end() && plain; ++token) {
            const std::optional<std::uint32_t> code = plain_code(*token);
            plain = code.has_value();
            if (plain) {
                item_buffer buffer{};
                const std::string_view item = compress_item(*code, buffer); // blank first
                ASSERT_EQ(item.substr(0, 1), " ") << std::hex << *code;
                line.append(item.substr(line.empty() ? 1 : 0));
            }
        }
        if (plain) {
            EXPECT_EQ(line + "\n", c.out) << harness::case_name(c);
            ++checked;
        }
    }
    EXPECT_GE(checked, 8U) << "lines of plain code values in the table";
}

// Does compress give the plain UTF-8 form of every code value it takes, 0
// to 1FFFFF, as put_utf8 writes it bit by bit?
TEST(CompressItem, IsThePlainUtf8FormOfEveryCodeValue) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    for (std::uint32_t code = 0; code < 0x200000; ++code) {
        std::array<char, 4> bytes{};
        const char* const end = put_utf8(code, bytes.data());
        std::string expected;
        for (const char* byte = bytes.data(); byte != end; ++byte) {
            const auto value = static_cast<unsigned char>(*byte);
            expected += {' ', digits[value >> 4], digits[value & 0xF]};
        }
        item_buffer buffer{};
        ASSERT_EQ(compress_item(code, buffer), expected) << std::hex << code;
    }
}

// Is a code value written with four digits at least, and with all of its
// digits when it needs more? (A value above FF with bit 7 clear is a code
// value written whole.) Does a sequence use exactly its own tokens?
TEST(ExpandItem, PadsToFourDigitsAndNeverTruncates) {
    struct expand_case {
        std::vector<const char*> tokens;
        std::string_view item;
        std::size_t used;
    };
    const auto cases = std::to_array<expand_case>({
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
    });
    for (const auto& c : cases) {
        item_buffer buffer{};
        const char* const* token = c.tokens.data();
        const std::string_view item = expand_item(token, token + c.tokens.size(), buffer);
        EXPECT_EQ(item.substr(0, 1), " ") << c.tokens[0];
        EXPECT_EQ(item.substr(1), c.item) << c.tokens[0];
        EXPECT_EQ(static_cast<std::size_t>(token - c.tokens.data()), c.used) << c.tokens[0];
    }
}

// The line of run_expand over `tokens`.
std::string expanded(std::span<const char* const> tokens) {
    return harness::collect_output([&](byte_sink& sink) { run_expand(tokens, sink); }, 64);
}

// Does expand give the plain reference's line for every two bytes, each
// value from 00 to FF before each?
TEST(RunExpand, AgreesWithTheReferenceOnEveryTwoBytes) {
    std::vector<std::string> names;
    for (unsigned byte = 0; byte != 0x100; ++byte) {
        names.push_back(harness::hex(byte, 2));
    }
    for (const std::string& first : names) {
        for (const std::string& second : names) {
            const std::array<const char*, 2> tokens{first.c_str(), second.c_str()};
            ASSERT_EQ(expanded(tokens), harness::reference_expand_line(tokens))
                << first << " " << second;
        }
    }
}

// Does expand give the reference's line for random lines of tokens that
// hold every kind of lead and continuation, values above a byte, and
// tokens without a number? The seed is fixed, so that a failure replays.
TEST(RunExpand, AgreesWithTheReferenceOnRandomLines) {
    const std::vector<const char*> pool{
        "0",   "41",  "7F",   "80",    "BF",       "C0", "C3", "DF", "E0",   "E2",
        "EF",  "F0",  "F7",   "F8",    "FF",       "zz", "",   "-1", "0x82", " A9",
        "100", "1C3", "FFFF", "10000", "FFFFFF00", "82", "AC", "A9", "98"};
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): a failure replays
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 12);
    for (int line = 0; line < 20000; ++line) {
        std::vector<const char*> tokens(length(random));
        for (const char*& token : tokens) {
            token = pool[pick(random)];
        }
        ASSERT_EQ(expanded(tokens), harness::reference_expand_line(tokens)) << "line " << line;
    }
}

// The loops write as many items at a time as the buffer surely has room
// for. Does every buffer size, so that such a batch ends at every place in
// the input, within a sequence too, give the same line?
TEST(ModeLoops, GiveTheSameLineWhereverABatchEnds) {
    const std::vector<const char*> group_of_bytes{"41", "C3", "A9", "E2", "82", "AC", "80", "F0"};
    std::vector<const char*> bytes;
    std::string expanded_line;
    for (int i = 0; i < 7; ++i) {
        bytes.insert(bytes.end(), group_of_bytes.begin(), group_of_bytes.end());
        expanded_line += "0041 00E9 20AC XXXX XXXX ";
    }
    bytes.insert(bytes.end(), {"E2", "82"}); // cut short by the end
    expanded_line += "XXXX\n";

    const std::vector<const char*> group_of_codes{"41", "E9", "20AC", "1F600", "200000"};
    std::vector<const char*> codes;
    std::string compressed_line;
    for (int i = 0; i < 7; ++i) {
        codes.insert(codes.end(), group_of_codes.begin(), group_of_codes.end());
        compressed_line += std::string(i == 0 ? "" : " ") + "41 C3 A9 E2 82 AC F0 9F 98 80 XX";
    }
    compressed_line += "\n";

    for (std::size_t size = 1; size <= 100; ++size) {
        EXPECT_EQ(harness::collect_output([&](byte_sink& sink) { run_expand(bytes, sink); }, size),
                  expanded_line)
            << size;
        EXPECT_EQ(
            harness::collect_output([&](byte_sink& sink) { run_compress(codes, sink); }, size),
            compressed_line)
            << size;
    }
}

} // namespace
} // namespace utf8hex
