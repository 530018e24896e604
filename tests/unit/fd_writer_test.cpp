// The writer to a file descriptor, against stand-ins for the system calls
// that give the answers a real descriptor gives only now and then.

#include "program/fd_writer.hpp"

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace utf8hex {
namespace {

// What the stand-ins wrote, and the answers they are yet to give. A write's
// answer is a count of bytes to take (or all, where the script is used up)
// or -errno; a wait's answer is what it found (writable where the script is
// used up); a pause fails with `pause_error` where that is not 0. The clock
// moves by each pause, by each wait that runs out of time, and by
// `blocks_ms` for each write that takes less than it is given, as a
// blocking write with a send timeout waits that out first.
struct script {
    int send_timeout_ms;
    std::vector<std::ptrdiff_t> writes;
    std::vector<wait_result> waits;
    int pause_error;
    unsigned blocks_ms;
    long long now_ms = 1000; // any start will do
    std::string written{};
    std::size_t write_calls = 0;
    std::vector<int> wait_limits{}; // the time each wait was given
    std::vector<unsigned> pauses{};
};
// The stand-ins are plain functions, as fd_calls takes, so their script is here.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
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
    if (answer < static_cast<std::ptrdiff_t>(count)) {
        s.now_ms += s.blocks_ms;
    }
    if (answer < 0) {
        errno = static_cast<int>(-answer);
        return -1;
    }
    const auto taken = std::min(count, static_cast<std::size_t>(answer));
    s.written.append(static_cast<const char*>(bytes), taken);
    return static_cast<std::ptrdiff_t>(taken);
}

int scripted_send_timeout(int /*fd*/) {
    return current_script->send_timeout_ms;
}

wait_result scripted_wait(int /*fd*/, int timeout_ms) {
    script& s = *current_script;
    const std::size_t call = s.wait_limits.size();
    s.wait_limits.push_back(timeout_ms);
    const wait_result found = call < s.waits.size() ? s.waits[call] : wait_result::writable;
    if (found == wait_result::timed_out) {
        s.now_ms += timeout_ms;
    }
    return found;
}

int scripted_sleep(unsigned milliseconds) {
    current_script->pauses.push_back(milliseconds);
    current_script->now_ms += milliseconds;
    return current_script->pause_error;
}

long long scripted_clock() {
    return current_script->now_ms;
}

const fd_calls scripted_calls{scripted_write, scripted_send_timeout, scripted_wait, scripted_sleep,
                              scripted_clock};

const std::string text = "41 C3 A9 E2 82 AC\n";

struct write_case {
    const char* what;
    int send_timeout_ms = no_time_limit;
    std::vector<std::ptrdiff_t> writes{};
    std::vector<wait_result> waits{};
    int pause_error = 0;
    unsigned blocks_ms = 0;
    int error = 0;                     // what write_all returns
    std::size_t written = text.size(); // how much of the text reached the descriptor
    std::size_t waits_made = 0;
    std::vector<int> wait_limits{}; // the time each wait is given, where not the send timeout
    std::vector<unsigned> pauses{};
};

constexpr std::ptrdiff_t eagain = -EAGAIN;
constexpr auto writable = wait_result::writable;
constexpr auto unavailable = wait_result::unavailable;
constexpr auto timed_out = wait_result::timed_out;

std::vector<std::ptrdiff_t> eagains(std::size_t count) {
    std::vector<std::ptrdiff_t> writes(count, eagain);
    return writes;
}

// The pauses of a writer that never gets a byte out: doubling from 1 ms
// to `longest`, `count` of them.
std::vector<unsigned> growing_pauses(unsigned longest, std::size_t count) {
    std::vector<unsigned> pauses;
    for (unsigned next = shortest_pause_ms; pauses.size() < count;
         next = std::min(next * 2, longest)) {
        pauses.push_back(next);
    }
    return pauses;
}

// Are partial writes resumed, interruptions retried, a full non-blocking
// descriptor waited on however often another writer fills it first, and
// everything else a failure with its reason? Where waits do not help, the
// pauses between tries double up to the longest and start again after
// progress, so that no case spins. A send timeout ends the run only where
// nothing went out for that long, on the clock, blocking writes, waits and
// pauses all counted, and each wait is given what is left of it.
TEST(WriteAll, WritesEverythingOrSaysWhyNot) {
    const unsigned ms1 = 1;
    const unsigned ms2 = 2;
    const unsigned ms4 = 4;
    const auto cases = std::to_array<write_case>({
        {.what = "one write"},
        {.what = "short writes", .writes = {3, 1, 5}},
        {.what = "interrupted", .writes = {-EINTR, 4, -EINTR}},
        {.what = "takes nothing", .writes = {0}, .error = ENOSPC, .written = 0},
        {.what = "takes nothing after a part", .writes = {5, 0}, .error = ENOSPC, .written = 5},
        {.what = "disk full", .writes = {-ENOSPC}, .error = ENOSPC, .written = 0},
        {.what = "reader gone", .writes = {7, -EPIPE}, .error = EPIPE, .written = 7},
        {.what = "full, non-blocking", .writes = {6, eagain, 2, eagain}, .waits_made = 2},
        {.what = "a race lost after the wait",
         .writes = {6, eagain, eagain},
         .waits_made = 2,
         .pauses = {ms1}},
        {.what = "races lost again and again",
         .writes = eagains(4),
         .waits_made = 4,
         .pauses = {ms1, ms2, ms4}},
        {.what = "pauses start again after progress",
         .writes = {eagain, eagain, eagain, 3, eagain, eagain},
         .waits_made = 5,
         .pauses = {ms1, ms2, ms1}},
        {.what = "never takes a byte",
         .writes = eagains(most_calls),
         .error = ECANCELED,
         .written = 0,
         .waits_made = most_calls,
         .pauses = growing_pauses(longest_pause_ms, most_calls - 1)},
        {.what = "the wait cannot be made",
         .writes = {6, eagain, eagain, eagain},
         .waits = {unavailable, unavailable},
         .waits_made = 3,
         .pauses = {ms1, ms2}},
        {.what = "never takes a byte, and the wait cannot be made",
         .writes = eagains(most_calls),
         .waits = std::vector<wait_result>(most_calls, unavailable),
         .error = ECANCELED,
         .written = 0,
         .waits_made = most_calls,
         .pauses = growing_pauses(10, most_calls)}, // the changelog's figure
        {.what = "the wait is made again after progress",
         .writes = {eagain, 4, eagain},
         .waits = {unavailable, writable},
         .waits_made = 2,
         .pauses = {ms1}},
        {.what = "the wait and the pause cannot be made",
         .writes = eagains(2),
         .waits = {unavailable},
         .pause_error = EPERM,
         .error = EPERM,
         .written = 0,
         .waits_made = 1,
         .pauses = {ms1}},
        {.what = "the pause after a lost race cannot be made",
         .writes = {6, eagain, eagain},
         .pause_error = EPERM,
         .error = EPERM,
         .written = 6,
         .waits_made = 1,
         .pauses = {ms1}},
        {.what = "wait finds an error",
         .writes = eagains(2),
         .waits = {wait_result::broken},
         .error = EIO,
         .written = 0,
         .waits_made = 1},
        {.what = "wait finds a hang-up",
         .writes = eagains(2),
         .waits = {wait_result::hung_up},
         .error = EPIPE,
         .written = 0,
         .waits_made = 1},
        {.what = "wait finds no descriptor",
         .writes = eagains(2),
         .waits = {wait_result::no_descriptor},
         .error = EBADF,
         .written = 0,
         .waits_made = 1},
        {.what = "the write after a hang-up says why",
         .writes = {eagain, -EPIPE},
         .waits = {wait_result::hung_up},
         .error = EPIPE,
         .written = 0,
         .waits_made = 1},
        {.what = "a broken descriptor that writes after all",
         .writes = {eagain},
         .waits = {wait_result::broken},
         .waits_made = 1},
        {.what = "an error after lost races",
         .writes = eagains(3),
         .waits = {writable, wait_result::broken},
         .error = EIO,
         .written = 0,
         .waits_made = 2,
         .pauses = {ms1}},
        {.what = "a send timeout, and the reader makes room in time",
         .send_timeout_ms = 200,
         .writes = {6, eagain, eagain, 4},
         .waits_made = 2,
         .wait_limits = {200, 199},
         .pauses = {ms1}},
        {.what = "a send timeout runs out in the wait",
         .send_timeout_ms = 200,
         .writes = {6, eagain},
         .waits = {timed_out},
         .error = EAGAIN,
         .written = 6,
         .waits_made = 1},
        {.what = "a send timeout runs out in pauses that are the wait",
         .send_timeout_ms = 7,
         .writes = eagains(4),
         .waits = std::vector<wait_result>(3, unavailable),
         .error = EAGAIN,
         .written = 0,
         .waits_made = 3,
         .wait_limits = {7, 6, 4},
         .pauses = {ms1, ms2, ms4}},
        {.what = "progress starts a send timeout's time again",
         .send_timeout_ms = 5,
         .writes = {eagain, eagain, 3, eagain, eagain, eagain},
         .waits = std::vector<wait_result>(5, unavailable),
         .waits_made = 5,
         .wait_limits = {5, 4, 5, 4, 2},
         .pauses = {ms1, ms2, ms1, ms2, ms4}},
        // A blocking write that fills the socket returns after the timeout,
        // and the next one fails after it once more: the time ran out in
        // the write, and is not waited again.
        {.what = "a send timeout runs out in a blocking write",
         .send_timeout_ms = 500,
         .writes = {6, eagain},
         .blocks_ms = 500,
         .error = EAGAIN,
         .written = 6},
        {.what = "a send timeout runs out in a blocking write and a pause",
         .send_timeout_ms = 500,
         .writes = eagains(2),
         .waits = {unavailable},
         .blocks_ms = 500,
         .error = EAGAIN,
         .written = 0,
         .waits_made = 1,
         .pauses = {ms1}},
        {.what = "a send timeout runs out in a blocking write and a wait",
         .send_timeout_ms = 500,
         .writes = eagains(2),
         .waits = {timed_out},
         .blocks_ms = 500,
         .error = EAGAIN,
         .written = 0,
         .waits_made = 1},
    });
    for (const write_case& c : cases) {
        script s{.send_timeout_ms = c.send_timeout_ms,
                 .writes = c.writes,
                 .waits = c.waits,
                 .pause_error = c.pause_error,
                 .blocks_ms = c.blocks_ms};
        current_script = &s;
        EXPECT_EQ(write_all(1, text, scripted_calls), c.error)
            << c.what << ": " << std::strerror(c.error);
        EXPECT_EQ(s.written, text.substr(0, c.written)) << c.what;
        EXPECT_EQ(s.wait_limits.size(), c.waits_made) << c.what;
        EXPECT_EQ(s.wait_limits, c.wait_limits.empty()
                                     ? std::vector<int>(s.wait_limits.size(), c.send_timeout_ms)
                                     : c.wait_limits)
            << c.what << ": the time each wait is given";
        EXPECT_EQ(s.pauses, c.pauses) << c.what;
        current_script = nullptr;
    }
}

// Is a socket's send timeout in milliseconds rounded up, so that a short
// one is never taken for none, and is one that no wait can be given, or
// none at all, no limit?
TEST(TimeoutMs, RoundsUpAndKnowsNoLimit) {
    struct timeout_row {
        long long seconds;
        long long microseconds;
        int milliseconds;
    };
    const auto rows = std::to_array<timeout_row>({
        {0, 0, no_time_limit},
        {0, 1, 1},
        {0, 1000, 1},
        {0, 1001, 2},
        {0, 200'000, 200},
        {30, 0, 30'000},
        {1, 500, 1001},
        {INT_MAX / 1000, 647'000, INT_MAX},
        {INT_MAX / 1000, 648'000, no_time_limit},
        {INT_MAX / 1000 + 1, 0, no_time_limit},
        {LLONG_MAX, 0, no_time_limit},
        {-1, 0, no_time_limit},
        {0, -5000, no_time_limit},
    });
    for (const auto& row : rows) {
        EXPECT_EQ(timeout_ms(row.seconds, row.microseconds), row.milliseconds)
            << row.seconds << " s and " << row.microseconds << " us";
    }
}

} // namespace
} // namespace utf8hex
