// The program against a converter nobody here wrote: the C library's iconv
// from UCS-4 to UTF-8, over every code value it takes.

#include "conversions/encoding_forms.hpp"
#include "harness/hex.hpp"
#include "harness/iconv_oracle.hpp"
#include "harness/line_words.hpp"
#include "harness/system/run_program.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace utf8hex::harness {
namespace {

constexpr std::uint32_t batch_size = 0x10000;

// The UTF-8 bytes iconv makes of `code` as "HH HH ...", or nothing where
// iconv refuses the value (the surrogates).
std::optional<std::string> iconv_item(harness::iconv_utf8& oracle, std::uint32_t code) {
    const std::optional<std::string> utf8 = oracle.bytes(code);
    if (!utf8) {
        return std::nullopt;
    }
    std::vector<std::string> bytes;
    for (const char byte : *utf8) {
        bytes.push_back(hex(static_cast<unsigned char>(byte), 2));
    }
    std::string item = join_words(bytes);
    item.pop_back();
    return item;
}

// Regroups the byte words of a compress line into items by their lead bytes;
// a byte that starts no sequence is an item of its own, which iconv's never
// is.
std::vector<std::string> compress_items(const std::string& line) {
    const std::vector<std::string> words = line_words(line);
    std::vector<std::string> items;
    for (std::size_t at = 0; at < words.size();) {
        const auto lead = static_cast<std::uint8_t>(std::stoul(words[at], nullptr, 16));
        const std::size_t length = std::max<std::size_t>(utf8_sequence_length(lead), 1);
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

// Does every code value from 0 to 10FFFF give exactly iconv's bytes?
TEST(Oracle, CompressAgreesWithIconvOnEveryCodeValue) {
    harness::iconv_utf8 oracle;
    ASSERT_TRUE(oracle.ready());
    std::uint32_t refused = 0;
    std::uint32_t mismatches = 0;
    for (std::uint32_t first = 0; first < 0x110000; first += batch_size) {
        const program_result got = run_utf8hex(hex_arguments("-c", first, batch_size));
        ASSERT_EQ(got.exit_status, 0);
        const std::vector<std::string> items = compress_items(got.out);
        ASSERT_EQ(items.size(), batch_size) << "from " << hex(first, 4);
        for (std::uint32_t i = 0; i < batch_size; ++i) {
            const std::optional<std::string> expected = iconv_item(oracle, first + i);
            if (!expected) {
                ++refused;
            } else if (items[i] != *expected && ++mismatches <= 10) {
                ADD_FAILURE() << hex(first + i, 4) << ": " << items[i] << ", iconv " << *expected;
            }
        }
    }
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
} // namespace utf8hex::harness
