// A pipe as standard output: however it behaves, every byte of a long
// line arrives, with status 0 and nothing on standard error.

#include "harness/long_run.hpp"
#include "harness/system/child_process.hpp"
#include "harness/system/descriptor_pair.hpp"
#include "harness/system/output_reader.hpp"
#include "harness/system/program_file.hpp"
#include "harness/system/refused_calls.hpp"
#include "harness/system/run_program.hpp"
#include "harness/system/whole_output.hpp"
#include "output/byte_sink.hpp"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace utf8hex::harness {
namespace {

// How the pipe on standard output behaves.
struct pipe_case {
    const char* name;
    run_options options;
};

void PrintTo(const pipe_case& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<pipe_case> pipe_cases{
    {"SlowReader", {.target = stdout_target::pipe, .pace = reader_pace::slow}},
    {"NonBlockingSlowReader",
     {.target = stdout_target::nonblocking_pipe, .pace = reader_pace::slow}},
    {"StoppedAndContinued",
     {.target = stdout_target::pipe, .pace = reader_pace::stop_and_continue}},
    {"NonBlockingStoppedAndContinued",
     {.target = stdout_target::nonblocking_pipe, .pace = reader_pace::stop_and_continue}},
};

class AnyPipe : public ::testing::TestWithParam<pipe_case> {};

// Does every byte of a long line arrive, however standard output behaves?
// A non-blocking pipe that fills must be waited on, not given up on; a
// writer stopped and continued in the middle of a write gets a short write
// and must write the rest.
TEST_P(AnyPipe, EveryByteArrives) {
    const long_run run;
    const program_result got = run_utf8hex(run.args, GetParam().options);
    expect_arrived_whole(got, run.line);
}

INSTANTIATE_TEST_SUITE_P(StandardOutput, AnyPipe, ::testing::ValuesIn(pipe_cases),
                         [](const auto& row) { return std::string(row.param.name); });

// Does every byte arrive where poll itself refuses to wait? Under
// `ulimit -n 0` one descriptor is more than poll may watch; the writer
// then waits by pausing. (A program that opens files before it runs cannot
// start there: one with a sanitizer's runtime, or linked dynamically, whose
// loader opens its libraries; a runtime that cannot is a row of the table.)
TEST(StandardOutput, EveryByteArrivesWherePollIsRefused) {
    if (utf8hex_is_sanitized()) {
        GTEST_SKIP() << "the sanitizers' runtime opens files";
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
    expect_arrived_whole(got, run.line);
}

// Does every byte arrive where a sandbox refuses poll? The writer then
// waits by pausing, as under `ulimit -n 0`; a filter, unlike that limit,
// lets an emulator start.
TEST(StandardOutput, EveryByteArrivesWhereAFilterRefusesPoll) {
    const long_run run;
    const program_result got = run_utf8hex(run.args, {.target = stdout_target::nonblocking_pipe,
                                                      .pace = reader_pace::slow,
                                                      .refused = refused_calls::poll});
    if (const std::string_view why = why_no_filter(got.exec_error); !why.empty()) {
        GTEST_SKIP() << why;
    }
    EXPECT_EQ(got.exec_error, 0) << std::strerror(got.exec_error);
    expect_arrived_whole(got, run.line);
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
        : ends_(make_pipe()),
          ready_(ends_.writer() >= 0 && fcntl(ends_.writer(), F_SETFL, O_NONBLOCK) == 0),
          block_(4096, others_byte) {
#ifdef F_SETPIPE_SZ
        // full at once, and again after each read
        ready_ = ready_ && fcntl(ends_.writer(), F_SETPIPE_SZ, 4096) >= 0;
#endif
        if (ready_) {
            reader_.emplace(ends_.reader(), expected,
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
        return ends_.writer();
    }

    // Starts the other writer; false where it could not be forked.
    bool start_other_writer() {
        const pid_t pid = fork_child();
        if (pid == 0) {
            compete_for(ends_.writer(), block_);
        }
        other_writer_.emplace(pid);
        return other_writer_->started();
    }

    // Ends the other writer and the reader, and returns what the reader kept.
    const std::string& finish() {
        if (other_writer_) {
            other_writer_->stop();
        }
        ends_.close_writer();
        const std::string& arrived = reader_ ? reader_->finish() : no_reader_;
        ends_.close_reader();
        return arrived;
    }

private:
    descriptor_pair ends_;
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
    expect_arrived_whole(got, shared.finish(), expected);
}

} // namespace
} // namespace utf8hex::harness
