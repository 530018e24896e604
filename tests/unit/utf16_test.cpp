// The Windows program's two conversions: of its wide arguments to the UTF-8
// bytes that the rest of the tool reads, checked against iconv, which
// nobody here wrote, on every character, and against the rule for lone
// surrogates; and of the UTF-8 it writes to the UTF-16 of a console,
// checked by the way back through the first.

#include "harness/iconv_oracle.hpp"
#include "program/utf16_arguments.hpp"
#include "program/utf16_console.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace utf8hex {
namespace {

std::string converted(const std::u16string& text) {
    std::vector<char> out(text.size() * utf8_bytes_per_unit + 1);
    const char* end = put_utf8_of_utf16(text.c_str(), out.data());
    EXPECT_EQ(end[-1], '\0');
    return {out.data(), static_cast<std::size_t>(end - 1 - out.data())};
}

// Does every character, in one unit or a surrogate pair, give iconv's
// bytes? iconv makes the UTF-16 too.
TEST(Utf16Arguments, AgreesWithIconvOnEveryCharacter) {
    harness::iconv_utf8 utf8;
    harness::iconv_utf16 utf16;
    ASSERT_TRUE(utf8.ready());
    ASSERT_TRUE(utf16.ready());
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const std::optional<std::u16string> units = utf16.units(c);
        ASSERT_TRUE(units) << std::hex << +c;
        ASSERT_EQ(converted(*units + u'1'), utf8.bytes(c).value_or("refused") + "1")
            << std::hex << +c;
    }
}

// Does a surrogate that is not half of a pair give U+FFFD in its place, and
// leave what follows it whole?
TEST(Utf16Arguments, ReplacesEachLoneSurrogate) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct surrogate_case {
        std::u16string text;
        std::string utf8;
    };
    const auto cases = std::to_array<surrogate_case>({
        {u"\xD800", replacement},
        {u"\xDFFF"
         u"41",
         replacement + "41"},
        {u"41\xDBFF", "41" + replacement},
        {u"\xDC00\xD800", replacement + replacement},
        {u"\xD800\xD800\xDC00", replacement + "\xF0\x90\x80\x80"},
        {u"\xD83D\xDE00\xDE00", "\xF0\x9F\x98\x80" + replacement},
        // The bounds of each half: a low one first, and two high ones.
        {u"\xDC00\xDC00", replacement + replacement},
        {u"\xD800\xDBFF", replacement + replacement},
        {u"\xDBFF\xDC00", "\xF4\x8F\xB0\x80"},
        {u"\xD7FF\xE000", "\xED\x9F\xBF\xEE\x80\x80"},
    });
    for (const auto& c : cases) {
        EXPECT_EQ(converted(c.text), c.utf8);
    }
}

// Are all the arguments converted in order, each one argument, and is a
// vector that does not fit refused rather than cut?
TEST(Utf16Arguments, ConvertsTheWholeVectorOrNone) {
    const std::array<const char16_t*, 4> wide{u"utf8hex", u"-e", u"\xFF14\xFF11", u""};
    std::array<char, 64> bytes{};
    std::array<const char*, 4> pointers{};
    const std::span<const char* const> args = utf8_arguments<char16_t>(wide, bytes, pointers);
    ASSERT_EQ(args.size(), 4U);
    EXPECT_STREQ(args[0], "utf8hex");
    EXPECT_STREQ(args[1], "-e");
    EXPECT_STREQ(args[2], "\xEF\xBC\x94\xEF\xBC\x91");
    EXPECT_STREQ(args[3], "");

    std::array<const char*, 3> too_few_pointers{};
    EXPECT_TRUE(utf8_arguments<char16_t>(wide, bytes, too_few_pointers).empty());
    std::array<char, 16> too_few_bytes{};
    EXPECT_TRUE(utf8_arguments<char16_t>(wide, too_few_bytes, pointers).empty());

    // Two units of three bytes each and the NUL fill the buffer exactly.
    const std::array<const char16_t*, 1> widest{u"\xFF14\xFF11"};
    std::array<char, 7> just_enough{};
    const std::span<const char* const> fitted =
        utf8_arguments<char16_t>(widest, just_enough, pointers);
    ASSERT_EQ(fitted.size(), 1U);
    EXPECT_STREQ(fitted[0], "\xEF\xBC\x94\xEF\xBC\x91");
}

// The UTF-16 that the console writer makes of `bytes`, into `text`. It is
// given `chunk` bytes at a time, and a buffer of `units_per_call` units, as
// a full buffer cuts text anywhere. A call that reads nothing fails the
// test, as the writer would spin on it.
void console_text(std::string_view bytes, std::size_t chunk, std::size_t units_per_call,
                  std::u16string& text) {
    partial_character cut;
    std::vector<char16_t> units(units_per_call);
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, chunk);
        const converted_text done = utf16_of_utf8(cut, piece, std::span<char16_t>(units));
        ASSERT_GT(done.bytes_read, 0U) << bytes.size() << " bytes left";
        text.append(units.data(), done.units_written);
        bytes.remove_prefix(done.bytes_read);
    }
}

// Does every character but the line end reach the console as it was
// written, however the text is cut? Made back into UTF-8 it must be
// iconv's bytes again.
TEST(Utf16Console, GivesEveryCharacterWhereverTheTextIsCut) {
    harness::iconv_utf8 oracle;
    ASSERT_TRUE(oracle.ready());
    std::string utf8;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c != U'\n' && (c < 0xD800 || c > 0xDFFF)) {
            const std::optional<std::string> bytes = oracle.bytes(c);
            ASSERT_TRUE(bytes) << std::hex << +c;
            utf8 += *bytes;
        }
    }
    for (const auto& [chunk, units] : {std::pair{utf8.size(), 4096}, {1, 3}, {5, 3}, {7, 4}}) {
        std::u16string text;
        console_text(utf8, chunk, static_cast<std::size_t>(units), text);
        text.push_back(0);
        EXPECT_TRUE(converted(text) == utf8) << "chunks of " << chunk << ", " << units << " units";
    }
}

// Is each line end "\r\n", and does whatever is not UTF-8 show as U+FFFD,
// the byte that cuts a sequence short read afresh?
TEST(Utf16Console, ShowsLineEndsAndReplacesWhatIsNotUtf8) {
    struct console_case {
        std::string bytes;
        std::u16string text;
    };
    const auto cases = std::to_array<console_case>({
        {"41\n", u"41\r\n"},
        {"\n\n", u"\r\n\r\n"},
        {"\x80", u"\xFFFD"},
        {"\xFF\xF8", u"\xFFFD\xFFFD"},
        {"\xC3"
         "A",
         u"\xFFFD"
         "A"},
        {"\xE2\x82\n", u"\xFFFD\r\n"},
        {"\xC0\x80", u"\xFFFD"},               // overlong
        {"\xE0\x9F\xBF", u"\xFFFD"},           // overlong
        {"\xED\xA0\x80", u"\xFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD"},       // beyond U+10FFFF
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"}, // the last character
        {"\xE2\x82", u""},                     // the rest may come with the next write
        // The bounds of each length: its leads, its smallest code, and the
        // surrogates' last.
        {"\xBF", u"\xFFFD"},             // below the first lead
        {"\xC1\xBF", u"\xFFFD"},         // overlong: 7F in two bytes
        {"\xF0\x8F\xBF\xBF", u"\xFFFD"}, // overlong: FFFF in four bytes
        {"\xF7\xBF\xBF\xBF", u"\xFFFD"}, // the last four-byte lead, beyond U+10FFFF
        {"\xED\xBF\xBF", u"\xFFFD"},     // the last surrogate
        {"\xC3"
         "A\x80",
         u"\xFFFD"
         "A\xFFFD"}, // a sequence cut short takes nothing after it
    });
    for (const auto& c : cases) {
        std::u16string text;
        console_text(c.bytes, c.bytes.size(), 16, text);
        EXPECT_TRUE(text == c.text) << c.bytes;
    }
}

} // namespace
} // namespace utf8hex
