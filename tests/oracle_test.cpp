// The program against an encoder nobody here wrote: glibc's iconv from
// UCS-4 to UTF-8, over every code value it takes. UCS-4 rather than UTF-32:
// glibc converts it without loading a module, which a static test program
// for another processor could not find.

#include "harness/line_words.hpp"
#include "support/run_program.hpp"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <iconv.h>
#include <optional>
#include <string>
#include <vector>

namespace utf8hex::testing {
namespace {

using harness::join_words;
using harness::line_words;

constexpr std::uint32_t batch_size = 0x10000;

std::string hex(std::uint32_t value, int digits) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%0*X", digits, value);
    return text.data();
}

// The UTF-8 bytes iconv makes of `code` as "HH HH ...", or nothing where
// iconv refuses the value (the surrogates).
std::optional<std::string> iconv_item(iconv_t converter, std::uint32_t code) {
    std::array<char, 4> in{static_cast<char>(code & 0xFF), static_cast<char>((code >> 8) & 0xFF),
                           static_cast<char>((code >> 16) & 0xFF),
                           static_cast<char>((code >> 24) & 0xFF)};
    std::array<char, 8> out{};
    char* in_at = in.data();
    char* out_at = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    if (iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    std::vector<std::string> bytes;
    for (const char* at = out.data(); at != out_at; ++at) {
        bytes.push_back(hex(static_cast<unsigned char>(*at), 2));
    }
    std::string item = join_words(bytes);
    item.pop_back();
    return item;
}

// Regroups the byte words of a compress line into items by their lead bytes.
std::vector<std::string> compress_items(const std::string& line) {
    const std::vector<std::string> words = line_words(line);
    std::vector<std::string> items;
    for (std::size_t at = 0; at < words.size();) {
        const unsigned lead = static_cast<unsigned>(std::stoul(words[at], nullptr, 16));
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::vector<std::string> bytes(
            words.begin() + static_cast<std::ptrdiff_t>(at),
            words.begin() + static_cast<std::ptrdiff_t>(std::min(at + length, words.size())));
        std::string item = join_words(bytes);
        item.pop_back();
        items.push_back(item);
        at += length;
    }
    return items;
}

std::vector<std::string> hex_arguments(const char* flag, std::uint32_t first, std::uint32_t count) {
    std::vector<std::string> args{flag};
    for (std::uint32_t code = first; code < first + count; ++code) {
        args.push_back(hex(code, 1));
    }
    return args;
}

// Does every code value from 0 to 10FFFF encode to exactly iconv's bytes?
TEST(Oracle, CompressAgreesWithIconvOnEveryCodeValue) {
    iconv_t converter = iconv_open("UTF-8", "UCS-4LE");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    std::uint32_t refused = 0;
    std::uint32_t mismatches = 0;
    for (std::uint32_t first = 0; first < 0x110000; first += batch_size) {
        const program_result got = run_utf8hex(hex_arguments("-c", first, batch_size));
        ASSERT_EQ(got.exit_status, 0);
        const std::vector<std::string> items = compress_items(got.out);
        ASSERT_EQ(items.size(), batch_size) << "from " << hex(first, 4);
        for (std::uint32_t i = 0; i < batch_size; ++i) {
            const std::optional<std::string> expected = iconv_item(converter, first + i);
            if (!expected) {
                ++refused;
            } else if (items[i] != *expected && ++mismatches <= 10) {
                ADD_FAILURE() << hex(first + i, 4) << ": " << items[i] << ", iconv " << *expected;
            }
        }
    }
    iconv_close(converter);
    EXPECT_EQ(mismatches, 0U);
#ifdef __GLIBC__
    EXPECT_EQ(refused, 0x800U) << "glibc's iconv should refuse the surrogates alone";
#else
    (void)refused; // other iconvs differ on the surrogates
#endif
}

// Does every value from 0 to FFFF, surrogates included, come back unchanged
// through compress and then expand?
TEST(Oracle, EveryUcs2ValueRoundTrips) {
    constexpr std::uint32_t half = batch_size / 2;
    for (std::uint32_t first = 0; first < 0x10000; first += half) {
        const program_result compressed = run_utf8hex(hex_arguments("-c", first, half));
        ASSERT_EQ(compressed.exit_status, 0);
        std::vector<std::string> bytes = line_words(compressed.out);
        bytes.insert(bytes.begin(), "-e");
        const program_result expanded = run_utf8hex(bytes);
        ASSERT_EQ(expanded.exit_status, 0);
        ASSERT_EQ(expanded.exec_error, 0);

        std::vector<std::string> expected;
        for (std::uint32_t code = first; code < first + half; ++code) {
            expected.push_back(hex(code, 4));
        }
        EXPECT_TRUE(expanded.out == join_words(expected)) << "from " << hex(first, 4);
    }
}

} // namespace
} // namespace utf8hex::testing
