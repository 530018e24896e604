// A standard output that cannot take the program's output: each ends the
// run as other tools end, with the reason said in the same words by every
// build.

#include "harness/long_run.hpp"
#include "harness/system/descriptor_pair.hpp"
#include "harness/system/platform_differences.hpp"
#include "harness/system/pseudo_terminal.hpp"
#include "harness/system/refused_calls.hpp"
#include "harness/system/run_program.hpp"
#include "harness/system/temporary_directory.hpp"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace utf8hex::harness {
namespace {

// A standard output that cannot take the program's output, and how the run
// must end there: by `signal` where the system's way is a signal at its
// default, else with status 1 and "utf8hex: write error: REASON" said once.
struct unwritable_output {
    const char* name;
    stdout_target target;        // `given`: a file of the test's own, 10 KiB past `ulimit -f`
    bool signal_ignored = false; // SIGPIPE or SIGXFSZ, whichever the output would raise
    std::vector<std::string> args{"-c", "41"};
    int write_error = 0; // where set, a filter fails the program's writes to the pipe with it
    int signal = 0;
    const char* reason = "";
};

void PrintTo(const unwritable_output& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<unwritable_output> unwritable_outputs{
    {.name = "FullDiskCompress",
     .target = stdout_target::dev_full,
     .reason = "No space left on device"},
    {.name = "FullDiskExpand",
     .target = stdout_target::dev_full,
     .args = {"-e", "41"},
     .reason = "No space left on device"},
    // The usage text already ends with status 1. A failed write of it is
    // still said.
    {.name = "FullDiskUsage",
     .target = stdout_target::dev_full,
     .args = {},
     .reason = "No space left on device"},
    {.name = "Closed", .target = stdout_target::closed, .reason = "Bad file descriptor"},
    // A reader gone and a file grown past the user's limit end the run as
    // they end other Unix tools: silently by the signal at its default, and
    // as a failure said where the signal is ignored.
    {.name = "ReaderGone", .target = stdout_target::reader_gone, .signal = SIGPIPE},
    {.name = "ReaderGoneSigpipeIgnored",
     .target = stdout_target::reader_gone,
     .signal_ignored = true,
     .reason = "Broken pipe"},
    {.name = "FileSizeLimit",
     .target = stdout_target::given,
     .args = long_run().args,
     .signal = SIGXFSZ},
    {.name = "FileSizeLimitSigxfszIgnored",
     .target = stdout_target::given,
     .signal_ignored = true,
     .args = long_run().args,
     .reason = "File too large"},
    // What a system says where the tests cannot make it say so: a full disk
    // quota, and a network socket's failures (WriteError times one out for
    // real too). The program is given them by a filter on its writes, and
    // says them in glibc's words, which musl's differ from ("Quota
    // exceeded", "Operation timed out", "Network unreachable", "Host is
    // unreachable").
    {.name = "QuotaExceeded",
     .target = stdout_target::pipe,
     .args = long_run().args,
     .write_error = EDQUOT,
     .reason = "Disk quota exceeded"},
    {.name = "NetworkTimedOut",
     .target = stdout_target::pipe,
     .args = long_run().args,
     .write_error = ETIMEDOUT,
     .reason = "Connection timed out"},
    {.name = "NetworkUnreachable",
     .target = stdout_target::pipe,
     .args = long_run().args,
     .write_error = ENETUNREACH,
     .reason = "Network is unreachable"},
    {.name = "HostUnreachable",
     .target = stdout_target::pipe,
     .args = long_run().args,
     .write_error = EHOSTUNREACH,
     .reason = "No route to host"},
};

class UnwritableOutput : public ::testing::TestWithParam<unwritable_output> {};

// Does each output that cannot be written end the run as other tools end,
// in the same words everywhere?
TEST_P(UnwritableOutput, EndsTheRunAsOtherToolsDo) {
    const unwritable_output& c = GetParam();
    if (c.target == stdout_target::dev_full && !have_dev_full()) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    const temporary_directory directory;
    ASSERT_FALSE(directory.path().empty()) << "mkdtemp: " << std::strerror(errno);
    const std::string path = directory.path() + "/out";
    const int file = c.target == stdout_target::given
                         ? open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
                         : -1;
    ASSERT_TRUE(file >= 0 || c.target != stdout_target::given)
        << path << ": " << std::strerror(errno);
    const program_result got =
        run_utf8hex(c.args, {.target = c.target,
                             .ignore_sigpipe = c.signal_ignored,
                             .ignore_sigxfsz = c.signal_ignored,
                             .file_size_limit = file >= 0 ? std::size_t{10} * 1024 : 0,
                             .stdout_fd = file,
                             .stdout_write_error = c.write_error});
    if (file >= 0) {
        close(file);
    }
    if (const std::string_view why = why_no_filter(got.exec_error); !why.empty()) {
        GTEST_SKIP() << why;
    }
    if (const difference* row = runtime_difference()) {
        expect_outcome(got, *row);
        return;
    }
    EXPECT_EQ(got.exec_error, 0) << std::strerror(got.exec_error);
    EXPECT_EQ(got.signal, c.signal);
    EXPECT_EQ(got.exit_status, c.signal != 0 ? -1 : 1);
    EXPECT_EQ(got.err,
              c.signal != 0 ? "" : "utf8hex: write error: " + std::string(c.reason) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Output, UnwritableOutput, ::testing::ValuesIn(unwritable_outputs),
                         [](const auto& row) { return std::string(row.param.name); });

// A stream socket that was never connected.
descriptor_pair unconnected_socket() {
    return {-1, socket(AF_UNIX, SOCK_STREAM, 0)};
}

// A datagram socket whose send buffer is far smaller than one write.
descriptor_pair small_datagram_socket() {
    descriptor_pair made = make_socket_pair(SOCK_DGRAM);
    const int size = 4096;
    EXPECT_EQ(setsockopt(made.writer(), SOL_SOCKET, SO_SNDBUF, &size, sizeof size), 0);
    return made;
}

// The terminal side of a pseudo-terminal whose other side has closed.
descriptor_pair terminal_without_master() {
    const pseudo_terminal made = open_pseudo_terminal(O_WRONLY);
    if (made.master >= 0) {
        close(made.master);
    }
    return {-1, made.terminal};
}

// Runs the long run with `out` on standard output, and checks that it ends
// with status 1 and `reason` on standard error.
void expect_write_error(const descriptor_pair& out, const std::string& reason) {
    ASSERT_GE(out.writer(), 0) << reason << ": " << std::strerror(errno);
    const program_result got = run_utf8hex(long_run().args, {.target = stdout_target::given,
                                                             .ignore_sigpipe = true,
                                                             .stdout_fd = out.writer(),
                                                             .time_limit_seconds = 10});
    EXPECT_EQ(got.signal, 0) << reason;
    EXPECT_EQ(got.exit_status, 1) << reason;
    EXPECT_EQ(got.err, "utf8hex: write error: " + reason + "\n");
}

// Does every way a write can fail end the run with its reason, worded the
// same by every build of the tool, whichever C library it has? Each output
// is far larger than a send buffer.
TEST(WriteError, EachReasonIsSaidInTheSameWords) {
    expect_write_error(unconnected_socket(), "Transport endpoint is not connected");
    expect_write_error(small_datagram_socket(), "Message too long");
    expect_write_error(terminal_without_master(), "Input/output error");
    expect_write_error(make_stalled_tcp_connection(300), "Connection timed out");
}

// Does a terminal that closes while the program writes to it, as a window
// closes, end the run as one closed before it does, with status 1 and the
// reason, whatever the runtime around the program does as it exits?
TEST(WriteError, TerminalClosedDuringTheRunEndsIt) {
    const pseudo_terminal made = open_pseudo_terminal(O_WRONLY);
    ASSERT_GE(made.master, 0);
    ASSERT_GE(made.terminal, 0);
    // Closed once the first bytes arrive, far fewer than the run writes; a
    // read on it ends too once no one holds the terminal.
    std::thread closer([master = made.master] {
        std::array<char, 64> first{};
        [[maybe_unused]] const ssize_t got = read(master, first.data(), first.size());
        close(master);
    });
    const program_result got = run_utf8hex(
        long_run().args,
        {.target = stdout_target::given, .stdout_fd = made.terminal, .time_limit_seconds = 20});
    close(made.terminal);
    closer.join();
    if (const difference* row = runtime_difference()) {
        expect_outcome(got, *row);
        return;
    }
    EXPECT_EQ(got.signal, 0);
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "utf8hex: write error: Input/output error\n");
}

double monotonic_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Does a socket with a send timeout, whose peer never reads, end the run
// once it has taken nothing for that long, and within twice the timeout
// at most, as the man page says: blocking or not, and where a sandbox
// refuses the wait, so that the writer pauses instead? A blocking write
// waits the timeout itself, and the one before it, which fills the socket,
// has waited it too. The allowance beyond twice the timeout is for
// starting the program and for the kernel's rounding of each wait up to
// its clock's tick, some milliseconds; a wait of the timeout once more is
// far more.
TEST(WriteError, SendTimeoutEndsTheRunWithinTwiceIt) {
    constexpr timeval timeout{0, 500'000};
    constexpr double timeout_seconds = 0.5;
    constexpr double allowance_seconds = 0.25;
    struct timeout_case {
        const char* kind;
        bool nonblocking;
        refused_calls refused;
    };
    const auto cases = std::to_array<timeout_case>({
        {"blocking", false, refused_calls::none},
        {"non-blocking", true, refused_calls::none},
        {"blocking, poll refused", false, refused_calls::poll},
        {"non-blocking, poll refused", true, refused_calls::poll},
    });
    const difference* row = runtime_difference();
    for (const auto& [kind, nonblocking, refused] : cases) {
        const descriptor_pair out = make_stream_socket(AF_UNIX, timeout, nonblocking);
        ASSERT_GE(out.writer(), 0) << kind << ": " << std::strerror(errno);
        const double start = monotonic_seconds();
        const program_result got =
            run_utf8hex(long_run().args, {.target = stdout_target::given,
                                          .ignore_sigpipe = true,
                                          .stdout_fd = out.writer(),
                                          .refused = refused,
                                          .time_limit_seconds = time_limit(row, 10)});
        const double took = monotonic_seconds() - start;
        if (const std::string_view why = why_no_filter(got.exec_error); !why.empty()) {
            GTEST_SKIP() << why;
        }
        if (row != nullptr) {
            SCOPED_TRACE(kind);
            expect_outcome(got, *row);
            continue;
        }
        EXPECT_EQ(got.exec_error, 0) << kind << ": " << std::strerror(got.exec_error);
        EXPECT_EQ(got.signal, 0) << kind;
        EXPECT_EQ(got.exit_status, 1) << kind;
        EXPECT_EQ(got.err, "utf8hex: write error: Resource temporarily unavailable\n") << kind;
        EXPECT_GE(took, timeout_seconds) << kind;
        EXPECT_LE(took, 2 * timeout_seconds + allowance_seconds) << kind;
    }
}

// Where a sandbox refuses both the wait and the pause, does a full
// non-blocking pipe end the run with the reason, rather than spin until
// the reader makes room?
TEST(WriteError, PollAndPauseBothRefusedEndTheRun) {
    const long_run run;
    const program_result got = run_utf8hex(run.args, {.target = stdout_target::nonblocking_pipe,
                                                      .pace = reader_pace::slow,
                                                      .refused = refused_calls::poll_and_pause});
    if (const std::string_view why = why_no_filter(got.exec_error); !why.empty()) {
        GTEST_SKIP() << why;
    }
    if (const difference* row = runtime_difference()) {
        expect_outcome(got, *row);
        return;
    }
    EXPECT_EQ(got.exec_error, 0) << std::strerror(got.exec_error);
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "utf8hex: write error: Operation not permitted\n");
    EXPECT_LT(got.out.size(), run.line.size());
}

} // namespace
} // namespace utf8hex::harness
