// The POSIX calls of the writer on real descriptors: what the wait says of
// each kind of descriptor that a full write may meet, and a pause that a
// signal interrupts. The answers are Linux's.

#include "harness/system/descriptor_pair.hpp"
#include "output/byte_sink.hpp"
#include "program/posix_calls.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace utf8hex {
namespace {

// A pipe whose write end is non-blocking, so that it can be filled.
harness::descriptor_pair nonblocking_pipe() {
    harness::descriptor_pair made = harness::make_pipe();
    EXPECT_GE(made.writer(), 0) << "pipe: " << std::strerror(errno);
    EXPECT_EQ(fcntl(made.writer(), F_SETFL, O_NONBLOCK), 0);
    return made;
}

// Writes until the pipe takes no more, and returns how much it took.
std::size_t fill(const harness::descriptor_pair& made) {
    const std::array<char, 4096> block{};
    std::size_t filled = 0;
    ssize_t written = 0;
    while ((written = write(made.writer(), block.data(), block.size())) > 0) {
        filled += static_cast<std::size_t>(written);
    }
    EXPECT_EQ(errno, EAGAIN);
    return filled;
}

// Does the wait tell each descriptor apart as the writer needs: a broken
// one from one that can take bytes, and a write that must say why from one
// that may go on?
TEST(WaitFd, SaysWhatEachDescriptorIs) {
#ifndef __linux__
    GTEST_SKIP() << "what poll says of each descriptor is Linux's";
#endif
    {
        harness::descriptor_pair made = nonblocking_pipe();
        fill(made);
        made.close_reader();
        EXPECT_EQ(posix::wait_until_writable(made.writer(), no_time_limit), wait_result::broken)
            << "a full pipe whose reader has gone";
    }
    {
        harness::descriptor_pair made = nonblocking_pipe();
        made.close_reader();
        EXPECT_EQ(posix::wait_until_writable(made.writer(), no_time_limit), wait_result::writable)
            << "a pipe with room whose reader has gone: the write says EPIPE";
    }
    {
        harness::descriptor_pair made = nonblocking_pipe();
        made.close_writer();
        EXPECT_EQ(posix::wait_until_writable(made.reader(), no_time_limit), wait_result::hung_up)
            << "the read end of a pipe whose writer has gone";
    }
    {
        const int closed = dup(STDERR_FILENO);
        ASSERT_GE(closed, 0);
        close(closed);
        EXPECT_EQ(posix::wait_until_writable(closed, no_time_limit), wait_result::no_descriptor)
            << "a closed descriptor";
    }
}

// The bytes a pipe holds unread, from its read end.
std::size_t unread(int reader) {
    int count = -1;
    EXPECT_EQ(ioctl(reader, FIONREAD, &count), 0);
    return static_cast<std::size_t>(count);
}

// Does the wait on a full pipe last until a reader makes room, and then
// say it is writable? The pipe itself says whether the read came first.
TEST(WaitFd, WaitsUntilAFullPipeHasRoom) {
    const harness::descriptor_pair made = nonblocking_pipe();
    const std::size_t filled = fill(made);
    std::thread reader([&] {
        const timespec pause{0, 50'000'000};
        nanosleep(&pause, nullptr);
        std::array<char, output_buffer_size> chunk{};
        EXPECT_GT(::read(made.reader(), chunk.data(), chunk.size()), 0);
    });
    EXPECT_EQ(posix::wait_until_writable(made.writer(), no_time_limit), wait_result::writable);
    EXPECT_LT(unread(made.reader()), filled) << "the wait ended before the read";
    reader.join();
}

double monotonic_seconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Does a wait given a time limit end when it runs out, on a pipe that
// nobody reads, and not before?
TEST(WaitFd, EndsWhenItsTimeRunsOut) {
    const harness::descriptor_pair made = nonblocking_pipe();
    fill(made);
    const double start = monotonic_seconds();
    EXPECT_EQ(posix::wait_until_writable(made.writer(), 100), wait_result::timed_out);
    EXPECT_GE(monotonic_seconds() - start, 0.1);
}

// Does the clock count milliseconds, as a pause of a quarter second shows,
// whether or not it crosses the turn of a second? The pause is the test's
// own, on the system's clock.
TEST(ClockMs, CountsMilliseconds) {
    for (int round = 0; round != 4; ++round) {
        const double start = monotonic_seconds();
        const long long before = posix::clock_ms();
        const timespec quarter_second{0, 250'000'000};
        nanosleep(&quarter_second, nullptr);
        const long long counted = posix::clock_ms() - before;
        const double slept = monotonic_seconds() - start;
        EXPECT_GE(counted, 249) << "round " << round;
        EXPECT_LE(counted, static_cast<long long>(slept * 1000) + 1) << "round " << round;
    }
}

// Is the clock CLOCK_MONOTONIC in milliseconds, to the millisecond, as
// the system's clock reads just before and just after it? Its seconds, a
// few hours' worth since the start, show a fault in their scale at once.
TEST(ClockMs, IsTheMonotonicClockInMilliseconds) {
    const auto monotonic_ms = [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return (static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec) / 1'000'000;
    };
    const long long before = monotonic_ms();
    const long long counted = posix::clock_ms();
    const long long after = monotonic_ms();
    EXPECT_GE(counted, before);
    EXPECT_LE(counted, after);
}

// What the signal handler counts: a handler can reach nothing else.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> interruptions = 0;

void count_interruption(int /*signal*/) {
    ++interruptions;
}

// Does a pause last the whole time asked for, and no second longer,
// though signals interrupt it again and again? Just under a second and a
// whole second: its fraction at its longest, and none beside a second.
TEST(SleepFor, LastsItsWholeTimeThoughInterrupted) {
    struct sigaction counted {};
    counted.sa_handler = count_interruption;
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGALRM, &counted, &before), 0);
    const itimerval every_20_ms{{0, 20'000}, {0, 20'000}};
    ASSERT_EQ(setitimer(ITIMER_REAL, &every_20_ms, nullptr), 0);
    for (const unsigned milliseconds : {999U, 1000U}) {
        interruptions = 0;
        const double start = monotonic_seconds();
        EXPECT_EQ(posix::sleep_for(milliseconds), 0) << milliseconds << " ms";
        const double slept = monotonic_seconds() - start;
        const double asked = milliseconds / 1000.0;
        EXPECT_GE(slept, asked) << milliseconds << " ms";
        EXPECT_LT(slept, asked + 0.5) << milliseconds << " ms";
        EXPECT_GT(interruptions, 0) << milliseconds << " ms";
    }
    const itimerval stopped{};
    setitimer(ITIMER_REAL, &stopped, nullptr);
    sigaction(SIGALRM, &before, nullptr);
}

} // namespace
} // namespace utf8hex
