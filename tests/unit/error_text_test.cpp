// The words of each error a write meets, and the one-line message that
// says it: the same on every build, whatever its C library, and glibc's
// where a build has glibc to ask.

#include "harness/memory_sink.hpp"
#include "program/error_report.hpp"
#include "program/error_text.hpp"

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace utf8hex {
namespace {

struct worded_error {
    const char* name;
    int error;
    const char* words;
};

// The errors that the tests make a write meet, on Linux, under wine and
// under node, in glibc's words.
constexpr auto writers_errors = std::to_array<worded_error>({
    {"EAGAIN", EAGAIN, "Resource temporarily unavailable"},
    {"EBADF", EBADF, "Bad file descriptor"},
    {"EFBIG", EFBIG, "File too large"},
    {"EINVAL", EINVAL, "Invalid argument"},
    {"EIO", EIO, "Input/output error"},
    {"EMSGSIZE", EMSGSIZE, "Message too long"},
    {"ENOSPC", ENOSPC, "No space left on device"},
    {"ENOTCONN", ENOTCONN, "Transport endpoint is not connected"},
    {"EPIPE", EPIPE, "Broken pipe"},
    {"EDQUOT", EDQUOT, "Disk quota exceeded"},
    {"ETIMEDOUT", ETIMEDOUT, "Connection timed out"},
    {"ENETUNREACH", ENETUNREACH, "Network is unreachable"},
    {"EHOSTUNREACH", EHOSTUNREACH, "No route to host"},
});

// Does every build word each error a write meets as glibc does, whatever
// number its system gives the error? On a glibc build the words are
// checked against glibc itself.
TEST(ErrorText, WordsEachErrorOfTheWriterAsGlibcDoes) {
    for (const worded_error& row : writers_errors) {
        EXPECT_EQ(error_text(row.error), row.words) << row.name;
#ifdef __GLIBC__
        EXPECT_STREQ(std::strerror(row.error), row.words) << row.name;
#endif
    }
}

// Is each of those errors a number of its own here, so that each row
// above checks words of its own?
TEST(ErrorText, EachErrorOfTheWriterHasANumberOfItsOwn) {
    std::set<int> numbers;
    for (const worded_error& row : writers_errors) {
        EXPECT_TRUE(numbers.insert(row.error).second) << row.name << " is " << row.error;
    }
}

// Is the message one line in the tool's form, with the C library's words
// for an error that the writer does not meet in the tests?
TEST(ErrorText, MessageNamesTheToolAndTheReason) {
    const std::string broken_pipe = harness::collect_output(
        [](byte_sink& out) { put_error_message(out, "write error", EPIPE); });
    EXPECT_EQ(broken_pipe, "utf8hex: write error: Broken pipe\n");
    for (const int error : {EACCES, ENOENT, 9999, -7, INT_MIN}) {
        const std::string message = harness::collect_output(
            [&](byte_sink& out) { put_error_message(out, "write error", error); });
        EXPECT_EQ(message, std::string("utf8hex: write error: ") + std::strerror(error) + "\n")
            << error;
    }
}

} // namespace
} // namespace utf8hex
