// The writer to a file descriptor, against stand-ins for write(2) that give
// the answers a real descriptor gives only now and then.

#include "program/fd_writer.hpp"

#include <array>
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace utf8hex {
namespace {

// What the stand-ins wrote, and the answers they are yet to give: a count of
// bytes to take (or all, where the script is used up), or -errno.
struct script {
    std::string written;
    std::vector<ssize_t> answers;
    std::size_t calls = 0;
};
script* current_script = nullptr;

ssize_t scripted_write(int /*fd*/, const void* bytes, std::size_t count) {
    script& s = *current_script;
    const std::size_t call = s.calls++;
    if (call > 100) {
        return -1; // a spinning writer ends the test, with errno left as it was
    }
    const ssize_t answer = call < s.answers.size() ? s.answers[call] : static_cast<ssize_t>(count);
    if (answer < 0) {
        errno = static_cast<int>(-answer);
        return -1;
    }
    const auto taken = std::min(count, static_cast<std::size_t>(answer));
    s.written.append(static_cast<const char*>(bytes), taken);
    return static_cast<ssize_t>(taken);
}

struct write_case {
    const char* what;
    std::vector<ssize_t> answers;
    int error;           // what write_all returns
    std::string written; // what reached the descriptor
};

// Are partial writes resumed, interruptions and a full non-blocking
// descriptor waited out, and a write that takes nothing a failure rather
// than a loop?
TEST(WriteAll, WritesEverythingOrSaysWhyNot) {
    const std::string text = "41 C3 A9 E2 82 AC\n";
    const write_case cases[] = {
        {"one write", {}, 0, text},
        {"short writes", {3, 1, 5}, 0, text},
        {"interrupted", {-EINTR, 4, -EINTR}, 0, text},
        {"full, non-blocking", {6, -EAGAIN, -EAGAIN, 2}, 0, text},
        {"takes nothing", {0}, ENOSPC, ""},
        {"takes nothing after a part", {5, 0}, ENOSPC, text.substr(0, 5)},
        {"disk full", {-ENOSPC}, ENOSPC, ""},
        {"reader gone", {7, -EPIPE}, EPIPE, text.substr(0, 7)},
    };
    // poll(2) must find the descriptor writable: a pipe with room will do.
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    for (const write_case& c : cases) {
        script s{{}, c.answers};
        current_script = &s;
        EXPECT_EQ(write_all(ends[1], text, scripted_write), c.error) << c.what;
        EXPECT_EQ(s.written, c.written) << c.what;
        EXPECT_LE(s.calls, 100U) << c.what;
    }
    current_script = nullptr;
    close(ends[0]);
    close(ends[1]);
}

} // namespace
} // namespace utf8hex
