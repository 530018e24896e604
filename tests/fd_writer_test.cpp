// The writer to a file descriptor, against stand-ins for write(2) and poll(2)
// that give the answers a real descriptor gives only now and then.

#include "program/error_text.hpp"
#include "program/fd_writer.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace utf8hex {
namespace {

// What the stand-ins wrote, and the answers they are yet to give. A write's
// answer is a count of bytes to take (or all, where the script is used up)
// or -errno; a wait's answer is poll's revents (POLLOUT where the script is
// used up) or -errno.
struct script {
    std::vector<ssize_t> writes;
    std::vector<int> waits;
    std::string written;
    std::size_t write_calls = 0;
    std::size_t wait_calls = 0;
};
script* current_script = nullptr;

// A writer that spins is stopped here, with an errno that no case expects.
constexpr std::size_t most_calls = 100;

ssize_t scripted_write(int /*fd*/, const void* bytes, std::size_t count) {
    script& s = *current_script;
    const std::size_t call = s.write_calls++;
    if (call >= most_calls) {
        errno = ECANCELED;
        return -1;
    }
    const ssize_t answer = call < s.writes.size() ? s.writes[call] : static_cast<ssize_t>(count);
    if (answer < 0) {
        errno = static_cast<int>(-answer);
        return -1;
    }
    const auto taken = std::min(count, static_cast<std::size_t>(answer));
    s.written.append(static_cast<const char*>(bytes), taken);
    return static_cast<ssize_t>(taken);
}

int scripted_wait(int /*fd*/) {
    script& s = *current_script;
    const std::size_t call = s.wait_calls++;
    const int answer = call < s.waits.size() ? s.waits[call] : POLLOUT;
    if (answer < 0) {
        errno = -answer;
        return -1;
    }
    return answer;
}

const fd_calls scripted_calls{scripted_write, scripted_wait};

struct write_case {
    const char* what;
    bool nonblocking;
    std::vector<ssize_t> writes;
    std::vector<int> waits;
    int error;           // what write_all returns
    std::size_t written; // how much of the text reached the descriptor
    std::size_t waits_made;
};

constexpr ssize_t eagain = -EAGAIN;

// Are partial writes resumed, interruptions retried, a full non-blocking
// descriptor waited on, and everything else a failure with its reason? No
// case may take more than a couple of turns: every turn must write or end.
TEST(WriteAll, WritesEverythingOrSaysWhyNot) {
    const std::string text = "41 C3 A9 E2 82 AC\n";
    const std::size_t all = text.size();
    const write_case cases[] = {
        {"one write", false, {}, {}, 0, all, 0},
        {"short writes", false, {3, 1, 5}, {}, 0, all, 0},
        {"interrupted", false, {-EINTR, 4, -EINTR}, {}, 0, all, 0},
        {"takes nothing", false, {0}, {}, ENOSPC, 0, 0},
        {"takes nothing after a part", false, {5, 0}, {}, ENOSPC, 5, 0},
        {"disk full", false, {-ENOSPC}, {}, ENOSPC, 0, 0},
        {"reader gone", false, {7, -EPIPE}, {}, EPIPE, 7, 0},
        {"send timeout on a blocking descriptor", false, {6, eagain}, {}, EAGAIN, 6, 0},
        {"full, non-blocking", true, {6, eagain, 2, eagain}, {}, 0, all, 2},
        {"still full right after the wait", true, {6, eagain, eagain}, {}, EAGAIN, 6, 1},
        {"never takes a byte", true, std::vector<ssize_t>(most_calls, eagain), {}, EAGAIN, 0, 1},
        {"wait finds an error", true, {eagain, eagain}, {POLLERR}, EIO, 0, 1},
        {"wait finds a hang-up", true, {eagain, eagain}, {POLLHUP}, EPIPE, 0, 1},
        {"wait finds no descriptor", true, {eagain, eagain}, {POLLNVAL}, EBADF, 0, 1},
        {"wait finds nothing", true, {eagain, eagain}, {0}, EAGAIN, 0, 1},
        {"the write after a hang-up says why", true, {eagain, -EPIPE}, {POLLHUP}, EPIPE, 0, 1},
        {"a broken descriptor that writes after all", true, {eagain}, {POLLERR}, 0, all, 1},
        {"the wait itself fails", true, {eagain}, {-ENOMEM}, ENOMEM, 0, 1},
    };
    // Whether a descriptor is non-blocking is read from the descriptor
    // itself, so each case gets a real pipe with the flag it needs.
    for (const write_case& c : cases) {
        std::array<int, 2> ends{};
        ASSERT_EQ(pipe(ends.data()), 0);
        if (c.nonblocking) {
            ASSERT_EQ(fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
        }
        script s{c.writes, c.waits, {}};
        current_script = &s;
        EXPECT_EQ(write_all(ends[1], text, scripted_calls), c.error)
            << c.what << ": " << std::strerror(c.error);
        EXPECT_EQ(s.written, text.substr(0, c.written)) << c.what;
        EXPECT_EQ(s.wait_calls, c.waits_made) << c.what;
        EXPECT_LE(s.write_calls, c.writes.size() + 1) << c.what;
        current_script = nullptr;
        close(ends[0]);
        close(ends[1]);
    }
}

// Is every reason worded as glibc words it? Every code from 1 up is asked,
// so that the table and the C library's fallback are both checked against
// glibc's own strerror; elsewhere only the form is checked.
TEST(ErrorText, WordsEveryReasonAsGlibcDoes) {
    for (int code = 1; code < 134; ++code) {
        const std::string text(error_text(code)); // before strerror reuses its buffer
        EXPECT_FALSE(text.empty()) << code;
#ifdef __GLIBC__
        EXPECT_EQ(text, std::strerror(code)) << code;
#endif
    }
}

} // namespace
} // namespace utf8hex
