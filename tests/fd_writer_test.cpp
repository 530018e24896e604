// The writer to a file descriptor, against stand-ins for the system calls
// that give the answers a real descriptor gives only now and then.

#include "program/fd_writer.hpp"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace utf8hex {
namespace {

// What the stand-ins wrote, and the answers they are yet to give. A write's
// answer is a count of bytes to take (or all, where the script is used up)
// or -errno; a wait's answer is what it found (writable where the script is
// used up).
struct script {
    bool send_timeout;
    std::vector<std::ptrdiff_t> writes;
    std::vector<wait_result> waits;
    std::string written;
    std::size_t write_calls = 0;
    std::size_t wait_calls = 0;
    std::vector<unsigned> pauses;
};
script* current_script = nullptr;

// A writer that spins is stopped here, with an errno that no case expects.
constexpr std::size_t most_calls = 100;

std::ptrdiff_t scripted_write(int /*fd*/, const void* bytes, std::size_t count) {
    script& s = *current_script;
    const std::size_t call = s.write_calls++;
    if (call >= most_calls) {
        errno = ECANCELED;
        return -1;
    }
    const std::ptrdiff_t answer =
        call < s.writes.size() ? s.writes[call] : static_cast<std::ptrdiff_t>(count);
    if (answer < 0) {
        errno = static_cast<int>(-answer);
        return -1;
    }
    const auto taken = std::min(count, static_cast<std::size_t>(answer));
    s.written.append(static_cast<const char*>(bytes), taken);
    return static_cast<std::ptrdiff_t>(taken);
}

bool scripted_has_send_timeout(int /*fd*/) {
    return current_script->send_timeout;
}

wait_result scripted_wait(int /*fd*/) {
    script& s = *current_script;
    const std::size_t call = s.wait_calls++;
    return call < s.waits.size() ? s.waits[call] : wait_result::writable;
}

void scripted_sleep(unsigned milliseconds) {
    current_script->pauses.push_back(milliseconds);
}

const fd_calls scripted_calls{scripted_write, scripted_has_send_timeout, scripted_wait,
                              scripted_sleep};

struct write_case {
    const char* what;
    bool send_timeout;
    std::vector<std::ptrdiff_t> writes;
    std::vector<wait_result> waits;
    int error;           // what write_all returns
    std::size_t written; // how much of the text reached the descriptor
    std::size_t waits_made;
    std::vector<unsigned> pauses;
};

constexpr std::ptrdiff_t eagain = -EAGAIN;
constexpr auto writable = wait_result::writable;
constexpr auto unavailable = wait_result::unavailable;

std::vector<std::ptrdiff_t> eagains(std::size_t count) {
    return std::vector<std::ptrdiff_t>(count, eagain);
}

// Are partial writes resumed, interruptions retried, a full non-blocking
// descriptor waited on however often another writer fills it first, and
// everything else a failure with its reason? Where waits do not help, the
// pauses between tries double up to the longest and start again after
// progress, so that no case spins.
TEST(WriteAll, WritesEverythingOrSaysWhyNot) {
    const std::string text = "41 C3 A9 E2 82 AC\n";
    const std::size_t all = text.size();
    const unsigned ms1 = 1;
    const unsigned ms2 = 2;
    const unsigned ms4 = 4;
    const std::vector<unsigned> growing{
        ms1, ms2, ms4, 8, 16, 32, 64, longest_pause_ms, longest_pause_ms};
    const write_case cases[] = {
        {"one write", false, {}, {}, 0, all, 0, {}},
        {"short writes", false, {3, 1, 5}, {}, 0, all, 0, {}},
        {"interrupted", false, {-EINTR, 4, -EINTR}, {}, 0, all, 0, {}},
        {"takes nothing", false, {0}, {}, ENOSPC, 0, 0, {}},
        {"takes nothing after a part", false, {5, 0}, {}, ENOSPC, 5, 0, {}},
        {"disk full", false, {-ENOSPC}, {}, ENOSPC, 0, 0, {}},
        {"reader gone", false, {7, -EPIPE}, {}, EPIPE, 7, 0, {}},
        {"a send timeout ran out", true, {6, eagain}, {}, EAGAIN, 6, 0, {}},
        {"full, non-blocking", false, {6, eagain, 2, eagain}, {}, 0, all, 2, {}},
        {"a race lost after the wait", false, {6, eagain, eagain}, {}, 0, all, 2, {ms1}},
        {"races lost again and again",
         false,
         {eagain, eagain, eagain, eagain},
         {},
         0,
         all,
         4,
         {ms1, ms2, ms4}},
        {"pauses start again after progress",
         false,
         {eagain, eagain, eagain, 3, eagain, eagain},
         {},
         0,
         all,
         5,
         {ms1, ms2, ms1}},
        {"never takes a byte",
         false,
         eagains(most_calls),
         {},
         ECANCELED,
         0,
         most_calls,
         [&] {
             std::vector<unsigned> pauses = growing;
             pauses.resize(most_calls - 1, longest_pause_ms);
             return pauses;
         }()},
        {"the wait cannot be made",
         false,
         {6, eagain, eagain, eagain},
         {unavailable, unavailable},
         0,
         all,
         3,
         {ms1, ms2}},
        {"never takes a byte, and the wait cannot be made", false, eagains(most_calls),
         std::vector<wait_result>(most_calls, unavailable), ECANCELED, 0, most_calls,
         [&] {
             std::vector<unsigned> pauses{ms1, ms2, ms4, 8};
             pauses.resize(most_calls, 10); // the changelog's figure
             return pauses;
         }()},
        {"the wait is made again after progress",
         false,
         {eagain, 4, eagain},
         {unavailable, writable},
         0,
         all,
         2,
         {ms1}},
        {"wait finds an error", false, {eagain, eagain}, {wait_result::broken}, EIO, 0, 1, {}},
        {"wait finds a hang-up", false, {eagain, eagain}, {wait_result::hung_up}, EPIPE, 0, 1, {}},
        {"wait finds no descriptor",
         false,
         {eagain, eagain},
         {wait_result::no_descriptor},
         EBADF,
         0,
         1,
         {}},
        {"the write after a hang-up says why",
         false,
         {eagain, -EPIPE},
         {wait_result::hung_up},
         EPIPE,
         0,
         1,
         {}},
        {"a broken descriptor that writes after all",
         false,
         {eagain},
         {wait_result::broken},
         0,
         all,
         1,
         {}},
        {"an error after lost races",
         false,
         {eagain, eagain, eagain},
         {writable, wait_result::broken},
         EIO,
         0,
         2,
         {ms1}},
    };
    for (const write_case& c : cases) {
        script s{c.send_timeout, c.writes, c.waits, {}, 0, 0, {}};
        current_script = &s;
        EXPECT_EQ(write_all(1, text, scripted_calls), c.error)
            << c.what << ": " << std::strerror(c.error);
        EXPECT_EQ(s.written, text.substr(0, c.written)) << c.what;
        EXPECT_EQ(s.wait_calls, c.waits_made) << c.what;
        EXPECT_EQ(s.pauses, c.pauses) << c.what;
        current_script = nullptr;
    }
}

} // namespace
} // namespace utf8hex
