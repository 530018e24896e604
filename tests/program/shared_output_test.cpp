// Standard output that another program holds too and changes under the
// tool: another holder of the same pipe or socket may turn O_NONBLOCK off
// and on at any moment, as a program sharing a terminal or a pipe does
// around its own writes. Whatever the flag was when the tool looked, every
// byte must arrive; only a send timeout that the owner set ends the run.

#include "harness/long_run.hpp"
#include "harness/system/child_process.hpp"
#include "harness/system/descriptor_pair.hpp"
#include "harness/system/output_reader.hpp"
#include "harness/system/platform_differences.hpp"
#include "harness/system/run_program.hpp"
#include "harness/system/whole_output.hpp"

#include <array>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace utf8hex::harness {
namespace {

// The other holders, each a loop that runs until it is killed. Each calls
// only what a child forked beside a thread may: no allocation.

// Turns O_NONBLOCK off and on as fast as it can.
[[noreturn]] void toggle_flag(int fd) {
    for (;;) {
        fcntl(fd, F_SETFL, 0);
        fcntl(fd, F_SETFL, O_NONBLOCK);
    }
}

// Sets the flag, writes 64 bytes of its own if they fit, clears the flag
// and pauses for 0.1 ms: an ordinary program that shares the pipe.
[[noreturn]] void write_between(int fd) {
    std::array<char, 64> block{};
    block.fill(others_byte);
    const timespec pause{0, 100'000};
    for (;;) {
        fcntl(fd, F_SETFL, O_NONBLOCK);
        [[maybe_unused]] const ssize_t written = write(fd, block.data(), block.size());
        fcntl(fd, F_SETFL, 0);
        nanosleep(&pause, nullptr);
    }
}

// Another process that runs `loop` on `fd` until the test stops it, or
// the test ends.
child_process other_holder(void (*loop)(int), int fd) {
    const pid_t pid = fork_child();
    if (pid == 0) {
        loop(fd);
        _exit(1); // never the test's own code in the child
    }
    return child_process(pid);
}

// About 4 KB a millisecond.
constexpr read_pace paced{4096, std::chrono::microseconds(1000)};

// A pipe of one page, where Linux lets its size be set, so that it is full
// at once and again after each read. Its ends are -1 where it could not be
// made so.
descriptor_pair small_pipe() {
    descriptor_pair made = make_pipe();
#ifdef F_SETPIPE_SZ
    if (made.writer() >= 0 && fcntl(made.writer(), F_SETPIPE_SZ, 4096) < 0) {
        return {};
    }
#endif
    return made;
}

// A stream socket whose send buffer is small, with no send timeout.
descriptor_pair small_socket() {
    descriptor_pair made = make_socket_pair(SOCK_STREAM);
    const int size = 4096;
    if (made.writer() >= 0 &&
        setsockopt(made.writer(), SOL_SOCKET, SO_SNDBUF, &size, sizeof size) != 0) {
        return {};
    }
    return made;
}

// Runs the long line into what `make` makes, made non-blocking, while
// `holder` runs on the tool's end, and checks that every byte arrives.
void expect_every_byte(const char* kind, descriptor_pair (*make)(), void (*holder_loop)(int)) {
    const long_run run;
    descriptor_pair out = make();
    ASSERT_GE(out.writer(), 0) << kind << ": errno " << errno;
    ASSERT_EQ(fcntl(out.writer(), F_SETFL, O_NONBLOCK), 0) << kind;
    // The holder first, while this process has no thread to fork beside.
    child_process holder = other_holder(holder_loop, out.writer());
    ASSERT_TRUE(holder.started()) << kind << ": fork failed";
    output_reader reader(out.reader(), run.line.size(), paced);
    const program_result got =
        run_utf8hex(run.args, {.target = stdout_target::given, .stdout_fd = out.writer()});
    holder.stop();
    out.close_writer();
    SCOPED_TRACE(kind);
    expect_arrived_whole(got, reader.finish(), run.line);
}

// Does every byte arrive while another holder of standard output turns
// O_NONBLOCK off and on? A write may find the descriptor full and
// non-blocking, and a look at the flag just after may find it blocking: the
// tool must wait for room all the same, never take it for a send timeout.
TEST(SharedOutput, EveryByteArrivesWhileAnotherHolderFlipsTheFlag) {
    expect_every_byte("a pipe whose flag flips as fast as it can", small_pipe, toggle_flag);
}

// And while another program writes to the same pipe between its own flips?
TEST(SharedOutput, EveryByteArrivesWhileAnotherProgramWritesBetween) {
    expect_every_byte("a pipe that another program writes to, non-blocking", small_pipe,
                      write_between);
}

// Does the same hold for a socket, which may have a send timeout, when it
// has none?
TEST(SharedOutput, EveryByteArrivesThroughASocketWhoseFlagFlips) {
    expect_every_byte("a socket whose flag flips as fast as it can", small_socket, toggle_flag);
}

// Does a send timeout that the socket's owner set still end the run, with
// its reason, whatever the flag is at the moment? Its peer never reads. A
// timeout of whole seconds is one too.
TEST(SharedOutput, SendTimeoutEndsTheRunWhileAnotherHolderFlipsTheFlag) {
    const difference* row = runtime_difference();
    for (const timeval timeout : {timeval{0, 200'000}, timeval{1, 0}}) {
        const descriptor_pair out = small_socket();
        ASSERT_GE(out.writer(), 0) << "errno " << errno;
        ASSERT_EQ(setsockopt(out.writer(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout), 0)
            << "errno " << errno;
        child_process holder = other_holder(toggle_flag, out.writer());
        ASSERT_TRUE(holder.started()) << "fork failed";
        const program_result got =
            run_utf8hex(long_run().args, {.target = stdout_target::given,
                                          .stdout_fd = out.writer(),
                                          .time_limit_seconds = time_limit(row, 10)});
        const std::string timed =
            std::to_string(timeout.tv_sec) + " s and " + std::to_string(timeout.tv_usec) + " us";
        if (row != nullptr) {
            SCOPED_TRACE(timed);
            expect_outcome(got, *row);
            continue;
        }
        EXPECT_EQ(got.signal, 0) << timed;
        EXPECT_EQ(got.exit_status, 1) << timed;
        EXPECT_EQ(got.err, "utf8hex: write error: Resource temporarily unavailable\n") << timed;
    }
}

} // namespace
} // namespace utf8hex::harness
