// Runs the built program and checks what a user sees: the exact bytes of
// standard output, the exit status, and standard error, on every kind of
// standard output the program may be given.

#include "harness/command_table.hpp"
#include "harness/long_run.hpp"
#include "harness/system/child_process.hpp"
#include "harness/system/output_reader.hpp"
#include "harness/system/program_file.hpp"
#include "harness/system/pseudo_terminal.hpp"
#include "harness/system/run_program.hpp"
#include "harness/system/temporary_directory.hpp"
#include "harness/system/whole_output.hpp"
#include "output/byte_sink.hpp"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace utf8hex::harness {
namespace {

class Command : public ::testing::TestWithParam<command_case> {};

TEST_P(Command, PrintsExactlyItsLine) {
    const command_case& c = GetParam();
    const program_result got = run_utf8hex(c.args);
    EXPECT_EQ(got.out, c.out);
    EXPECT_EQ(got.err, c.err);
    EXPECT_EQ(got.exit_status, c.status);
}

INSTANTIATE_TEST_SUITE_P(CommandTable, Command, ::testing::ValuesIn(command_table), named_case());

// Does the usage text show the name the tool was invoked by, in both places?
TEST(Usage, ShowsTheInvokedName) {
    const std::string name = "/opt/tools/bin/utf8hex";
    const program_result got = run_utf8hex_argv({name, "-h"});
    EXPECT_EQ(got.out, usage_for(name));
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "");
}

// Started with an empty argument vector, does the tool still name itself?
TEST(Usage, NamesTheToolWithoutArgumentZero) {
    const program_result got = run_utf8hex_argv({});
    EXPECT_EQ(got.out, usage_for("utf8hex"));
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "");
}

// Does every byte of a long line arrive, however standard output behaves?
// A non-blocking pipe that fills must be waited on, not given up on; a
// writer stopped and continued in the middle of a write gets a short write
// and must write the rest.
TEST(StandardOutput, EveryByteArrivesThroughAnyPipe) {
    const long_run run;
    struct pipe_case {
        const char* kind;
        run_options options;
    };
    const auto pipes = std::to_array<pipe_case>({
        {"slow reader", {.target = stdout_target::pipe, .pace = reader_pace::slow}},
        {"non-blocking, slow reader",
         {.target = stdout_target::nonblocking_pipe, .pace = reader_pace::slow}},
        {"stopped and continued",
         {.target = stdout_target::pipe, .pace = reader_pace::stop_and_continue}},
        {"non-blocking, stopped and continued",
         {.target = stdout_target::nonblocking_pipe, .pace = reader_pace::stop_and_continue}},
    });
    for (const auto& [kind, options] : pipes) {
        EXPECT_TRUE(arrived_whole(run_utf8hex(run.args, options), run.line)) << kind;
    }
}

// Does every byte arrive where poll itself refuses to wait? Under
// `ulimit -n 0` one descriptor is more than poll may watch; the writer
// then waits by pausing. (A program that opens files before it runs cannot
// start there: one through an emulator, with a sanitizer's runtime, or
// linked dynamically, whose loader opens its libraries.)
TEST(StandardOutput, EveryByteArrivesWherePollIsRefused) {
    if (utf8hex_is_sanitized()) {
        GTEST_SKIP() << "the sanitizers' runtime opens files";
    }
    if (!utf8hex_emulator().empty()) {
        GTEST_SKIP() << "the emulator opens files";
    }
    if (names_a_dynamic_loader(utf8hex_path())) {
        GTEST_SKIP() << utf8hex_path()
                     << " is linked dynamically: under ulimit -n 0 its loader cannot open its "
                        "libraries";
    }
    const long_run run;
    const program_result got = run_utf8hex(run.args, {.target = stdout_target::nonblocking_pipe,
                                                      .pace = reader_pace::slow,
                                                      .open_files_limit = 0});
    EXPECT_TRUE(arrived_whole(got, run.line));
}

// Does every byte arrive where a sandbox refuses poll? The writer then
// waits by pausing, as under `ulimit -n 0`; a filter, unlike that limit,
// lets an emulator start.
TEST(StandardOutput, EveryByteArrivesWhereAFilterRefusesPoll) {
    const long_run run;
    const program_result got = run_utf8hex(run.args, {.target = stdout_target::nonblocking_pipe,
                                                      .pace = reader_pace::slow,
                                                      .refused = refused_calls::poll});
    if (got.exec_error == ENOSYS) {
        GTEST_SKIP() << "the harness has no filter for this processor";
    }
    EXPECT_EQ(got.exec_error, 0) << std::strerror(got.exec_error);
    EXPECT_EQ(got.exit_status, 0);
    EXPECT_EQ(got.err, "");
    EXPECT_TRUE(got.out == run.line) << got.out.size() << " bytes of " << run.line.size();
}

// Where a sandbox refuses both the wait and the pause, does a full
// non-blocking pipe end the run with the reason, rather than spin until
// the reader makes room?
TEST(WriteError, PollAndPauseBothRefusedEndTheRun) {
    const long_run run;
    const program_result got = run_utf8hex(run.args, {.target = stdout_target::nonblocking_pipe,
                                                      .pace = reader_pace::slow,
                                                      .refused = refused_calls::poll_and_pause});
    if (got.exec_error == ENOSYS) {
        GTEST_SKIP() << "the harness has no filter for this processor";
    }
    EXPECT_EQ(got.exec_error, 0) << std::strerror(got.exec_error);
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "utf8hex: write error: Operation not permitted\n");
    EXPECT_LT(got.out.size(), run.line.size());
}

// Writes `block` to `fd` until it is killed, waiting whenever the pipe is
// full: another job of the same shell on the same pipe. A block of up to
// PIPE_BUF bytes is written whole or not at all. Calls nothing that
// allocates, as a child forked beside a thread must not.
[[noreturn]] void compete_for(int fd, const std::string& block) {
    for (;;) {
        if (write(fd, block.data(), block.size()) < 0 && errno == EAGAIN) {
            pollfd writable{fd, POLLOUT, 0};
            poll(&writable, 1, -1);
        }
    }
}

// A non-blocking pipe of one page that another writer keeps full of
// others_byte, and a reader that keeps all but those bytes, as fast as it
// can. However the test ends, the other writer is killed and reaped and the
// reader joined.
class shared_pipe {
public:
    explicit shared_pipe(std::size_t expected)
        : ready_(pipe(ends_.data()) == 0 && fcntl(ends_[1], F_SETFL, O_NONBLOCK) == 0),
          block_(4096, others_byte) {
#ifdef F_SETPIPE_SZ
        // full at once, and again after each read
        ready_ = ready_ && fcntl(ends_[1], F_SETPIPE_SZ, 4096) >= 0;
#endif
        if (ready_) {
            reader_.emplace(ends_[0], expected,
                            read_pace{output_buffer_size, std::chrono::microseconds(0)});
        }
    }
    shared_pipe(const shared_pipe&) = delete;
    shared_pipe& operator=(const shared_pipe&) = delete;
    shared_pipe(shared_pipe&&) = delete;
    shared_pipe& operator=(shared_pipe&&) = delete;
    ~shared_pipe() {
        finish();
    }

    [[nodiscard]] bool ready() const {
        return ready_;
    }
    [[nodiscard]] int write_end() const {
        return ends_[1];
    }

    // Starts the other writer; false where it could not be forked.
    bool start_other_writer() {
        const pid_t pid = fork_child();
        if (pid == 0) {
            compete_for(ends_[1], block_);
        }
        other_writer_.emplace(pid);
        return other_writer_->started();
    }

    // Ends the other writer and the reader, and returns what the reader kept.
    const std::string& finish() {
        if (other_writer_) {
            other_writer_->stop();
        }
        close_end(1);
        const std::string& arrived = reader_ ? reader_->finish() : no_reader_;
        close_end(0);
        return arrived;
    }

private:
    void close_end(std::size_t end) {
        if (ends_[end] >= 0) {
            close(ends_[end]);
            ends_[end] = -1;
        }
    }

    std::array<int, 2> ends_{-1, -1};
    bool ready_ = false;
    const std::string block_;
    const std::string no_reader_;
    std::optional<output_reader> reader_;
    std::optional<child_process> other_writer_;
};

// Does every byte arrive through a non-blocking pipe that another program
// keeps full? After each wait, the other writer may take the room first;
// the tool must wait again, not give up.
TEST(StandardOutput, EveryByteArrivesThroughAPipeSharedWithAnotherWriter) {
    const long_run one;
    std::vector<std::string> args{"-c"};
    std::string expected;
    for (int i = 0; i < 3; ++i) { // 120,000 tokens, and many waits
        args.insert(args.end(), one.args.begin() + 1, one.args.end());
        expected += expected.empty() ? "" : " ";
        expected += one.line.substr(0, one.line.size() - 1);
    }
    expected += "\n";

    shared_pipe shared(expected.size());
    ASSERT_TRUE(shared.ready()) << "pipe: " << std::strerror(errno);
    ASSERT_TRUE(shared.start_other_writer()) << "fork: " << std::strerror(errno);
    const program_result got =
        run_utf8hex(args, {.target = stdout_target::given, .stdout_fd = shared.write_end()});
    EXPECT_TRUE(arrived_whole(got, shared.finish(), expected));
}

// Runs this test binary on the shared writer's test alone, with the
// harness's Nth fork made to fail, in a process group of its own and with
// `alive` open in every process it starts; its output goes to `log`. Gives
// whether the run failed as a test fails (status 1), saying it was the fork,
// and whether `alive` was closed soon after, by the last of the processes,
// before the group is killed.
struct failed_fork_run {
    bool failed_plainly;
    bool left_nothing_running;
};

failed_fork_run run_with_failed_fork(const char* nth, const std::string& log) {
    std::array<int, 2> alive{};
    if (pipe(alive.data()) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {false, false};
    }
    const pid_t test = fork_child();
    if (test == 0) {
        setpgid(0, 0);
        close(alive[0]);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        setenv("UTF8HEX_TEST_FAILED_FORK", nth, 1);
        execl("/proc/self/exe", "program_tests",
              "--gtest_filter=StandardOutput.EveryByteArrivesThroughAPipeSharedWithAnotherWriter",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(alive[1]);
    if (test < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        close(alive[0]);
        return {false, false};
    }
    // Seen ended but not reaped, so that its id still names its group.
    siginfo_t ended{};
    while (waitid(P_PID, static_cast<id_t>(test), &ended, WEXITED | WNOWAIT) < 0 &&
           errno == EINTR) {
    }
    pollfd closed{alive[0], POLLIN, 0};
    char byte = 0;
    const bool all_gone = poll(&closed, 1, 5000) == 1 && read(alive[0], &byte, 1) == 0;
    close(alive[0]);
    kill(-test, SIGKILL); // what it left, if anything: test > 0, so a group
    waitpid(test, nullptr, 0);
    std::ifstream written(log);
    const std::string said{std::istreambuf_iterator<char>(written), {}};
    return {ended.si_code == CLD_EXITED && ended.si_status == 1 &&
                said.find("fork") != std::string::npos,
            all_gone};
}

// Where a fork fails, the other writer's or the program's, does the test
// fail plainly, signal no process it did not start, and leave none running?
TEST(Harness, AFailedForkLeavesNothingRunning) {
    const temporary_directory directory;
    ASSERT_FALSE(directory.path().empty()) << "mkdtemp: " << std::strerror(errno);
    const std::string log = directory.path() + "/log";
    for (const char* nth : {"1", "2"}) { // the other writer's fork, then the program's
        const failed_fork_run run = run_with_failed_fork(nth, log);
        EXPECT_TRUE(run.failed_plainly) << "fork " << nth;
        EXPECT_TRUE(run.left_nothing_running) << "fork " << nth;
    }
}

// Does the program run under a stack limit far below the default? Its
// buffer is not on the stack.
TEST(StandardOutput, SmallStackLimitIsEnough) {
    const run_options small_stack{.stack_limit = std::size_t{64} * 1024};
    EXPECT_TRUE(arrived_whole(run_utf8hex({"-c", "41", "E9"}, small_stack), "41 C3 A9\n"));
    EXPECT_TRUE(arrived_whole(run_utf8hex({"-e", "C3", "A9"}, small_stack), "00E9\n"));
}

// A standard output that cannot take the program's output, and how the run
// must end there: by `signal` where the system's way is a signal at its
// default, else with status 1 and "utf8hex: write error: REASON" said once.
struct unwritable_output {
    const char* name;
    stdout_target target;        // `given`: a file of the test's own, 10 KiB past `ulimit -f`
    bool signal_ignored = false; // SIGPIPE or SIGXFSZ, whichever the output would raise
    std::vector<std::string> args{"-c", "41"};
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
                             .stdout_fd = file});
    if (file >= 0) {
        close(file);
    }
    EXPECT_EQ(got.signal, c.signal);
    EXPECT_EQ(got.exit_status, c.signal != 0 ? -1 : 1);
    EXPECT_EQ(got.err,
              c.signal != 0 ? "" : "utf8hex: write error: " + std::string(c.reason) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Output, UnwritableOutput, ::testing::ValuesIn(unwritable_outputs),
                         [](const auto& row) { return std::string(row.param.name); });

// A descriptor that the test makes for the program's standard output and
// keeps open until the program has ended; `peer` is its other end, if any.
struct made_fd {
    int fd;
    int peer;
};

void close_both(const made_fd& made) {
    for (const int end : {made.fd, made.peer}) {
        if (end >= 0) {
            close(end);
        }
    }
}

made_fd socket_pair(int type) {
    std::array<int, 2> ends{};
    EXPECT_EQ(socketpair(AF_UNIX, type, 0, ends.data()), 0);
    return {ends[0], ends[1]};
}

// A TCP connection over the loopback, on a port the system picks.
made_fd tcp_connection() {
    made_fd pair{-1, -1};
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): as the socket calls take it
    auto* named = reinterpret_cast<sockaddr*>(&address);
    if (listener >= 0 && bind(listener, named, size) == 0 && listen(listener, 1) == 0 &&
        getsockname(listener, named, &size) == 0) {
        pair.fd = socket(AF_INET, SOCK_STREAM, 0);
        if (pair.fd >= 0 && connect(pair.fd, named, size) == 0) {
            pair.peer = accept(listener, nullptr, nullptr);
        }
    }
    if (listener >= 0) {
        close(listener);
    }
    EXPECT_GE(pair.peer, 0) << "a TCP connection over the loopback: " << std::strerror(errno);
    return pair;
}

// A stream socket of `domain` (AF_UNIX or AF_INET) whose writes time out
// after `timeout`, or never where it is zero, non-blocking where asked.
made_fd stream_socket(int domain, timeval timeout, bool nonblocking) {
    const made_fd made = domain == AF_INET ? tcp_connection() : socket_pair(SOCK_STREAM);
    if (made.fd >= 0) {
        EXPECT_EQ(setsockopt(made.fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout), 0);
        EXPECT_EQ(fcntl(made.fd, F_SETFL, nonblocking ? O_NONBLOCK : 0), 0);
    }
    return made;
}

// A socket whose writes time out after 0.2 s, and whose peer never reads.
made_fd socket_with_send_timeout() {
    return stream_socket(AF_UNIX, {0, 200'000}, false);
}

// A stream socket that was never connected.
made_fd unconnected_socket() {
    return {socket(AF_UNIX, SOCK_STREAM, 0), -1};
}

// A datagram socket whose send buffer is far smaller than one write.
made_fd small_datagram_socket() {
    made_fd pair = socket_pair(SOCK_DGRAM);
    const int size = 4096;
    EXPECT_EQ(setsockopt(pair.fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size), 0);
    return pair;
}

// The terminal side of a pseudo-terminal whose other side has closed.
made_fd terminal_without_master() {
    const pseudo_terminal made = open_pseudo_terminal(O_WRONLY);
    if (made.master >= 0) {
        close(made.master);
    }
    return {made.terminal, -1};
}

// Runs the long run with `out` on standard output, and checks that it ends
// with status 1 and `reason` on standard error.
void expect_write_error(const made_fd& out, const std::string& reason) {
    ASSERT_GE(out.fd, 0) << reason;
    const program_result got = run_utf8hex(long_run().args, {.target = stdout_target::given,
                                                             .ignore_sigpipe = true,
                                                             .stdout_fd = out.fd,
                                                             .time_limit_seconds = 10});
    close_both(out);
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
    EXPECT_EQ(got.signal, 0);
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "utf8hex: write error: Input/output error\n");
}

// A blocking socket whose send timeout runs out is not waited on for ever:
// the time out is its owner's choice.
TEST(WriteError, SendTimeoutEndsTheRun) {
    expect_write_error(socket_with_send_timeout(), "Resource temporarily unavailable");
}

double monotonic_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Does a non-blocking socket with a send timeout end the run only once its
// peer has taken nothing for that long? Full at once, it is waited on.
TEST(WriteError, SendTimeoutOfANonBlockingSocketEndsTheRunWhenItRunsOut) {
    const double start = monotonic_seconds();
    expect_write_error(stream_socket(AF_UNIX, {0, 300'000}, true),
                       "Resource temporarily unavailable");
    EXPECT_GE(monotonic_seconds() - start, 0.3);
}

// Does every byte arrive through a non-blocking socket whose peer reads
// steadily, with a send timeout or without, over a unix socket and over
// TCP? Each write fills the socket, and the timeout never runs out.
TEST(StandardOutput, EveryByteArrivesThroughANonBlockingSocket) {
    const long_run run;
    struct socket_case {
        const char* kind;
        int domain;
        timeval timeout;
    };
    const auto sockets = std::to_array<socket_case>({
        {"unix, a send timeout of 30 s", AF_UNIX, {30, 0}},
        {"TCP, a send timeout of 30 s", AF_INET, {30, 0}},
        {"unix, no send timeout", AF_UNIX, {0, 0}},
    });
    for (const auto& [kind, domain, timeout] : sockets) {
        const made_fd made = stream_socket(domain, timeout, true);
        ASSERT_GE(made.peer, 0) << kind;
        output_reader reader(made.peer, run.line.size(),
                             read_pace{4096, std::chrono::microseconds(1000)});
        const program_result got =
            run_utf8hex(run.args, {.target = stdout_target::given, .stdout_fd = made.fd});
        close(made.fd); // the peer then sees the end
        const std::string& arrived = reader.finish();
        EXPECT_EQ(got.exit_status, 0) << kind;
        EXPECT_EQ(got.err, "") << kind;
        EXPECT_EQ(arrived.size(), run.line.size()) << kind;
        EXPECT_TRUE(arrived == run.line) << kind;
        close(made.peer);
    }
}

// Does a long line go out in writes of 64 KiB, the program's buffer, and
// one for the rest, rather than in many small ones? Each write is one
// record of a sequenced-packet socket, which the test reads as it comes.
TEST(StandardOutput, GoesOutIn64KiBWrites) {
    const long_run run;
    const made_fd pair = socket_pair(SOCK_SEQPACKET);
    ASSERT_GE(pair.fd, 0);
    std::vector<std::string> records;
    std::thread reader([&records, peer = pair.peer] {
        std::vector<char> record(std::size_t{1} << 20);
        ssize_t got = 0;
        while ((got = recv(peer, record.data(), record.size(), 0)) > 0) {
            records.emplace_back(record.data(), static_cast<std::size_t>(got));
        }
    });
    const program_result got =
        run_utf8hex(run.args, {.target = stdout_target::given, .stdout_fd = pair.fd});
    close(pair.fd); // the reader's end then sees the end, with the program gone
    reader.join();
    close(pair.peer);
    ASSERT_GT(records.size(), 1U);
    std::string arrived;
    for (std::size_t i = 0; i != records.size(); ++i) {
        const bool last = i + 1 == records.size();
        EXPECT_EQ(records[i].size(),
                  last ? run.line.size() % output_buffer_size : output_buffer_size)
            << "write " << i;
        arrived += records[i];
    }
    EXPECT_TRUE(arrived_whole(got, arrived, run.line));
}

} // namespace
} // namespace utf8hex::harness
