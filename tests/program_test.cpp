// Runs the built program and checks what a user sees: the exact bytes of
// standard output, the exit status, and standard error, on every kind of
// standard output the program may be given.

#include "command_table.hpp"
#include "support/run_program.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace utf8hex::testing {
namespace {

class Command : public ::testing::TestWithParam<command_case> {};

TEST_P(Command, PrintsExactlyItsLine) {
    const command_case& c = GetParam();
    const program_result got = run_utf8hex(c.args);
    EXPECT_EQ(got.out, c.out);
    EXPECT_EQ(got.exit_status, c.status);
    EXPECT_EQ(got.err, "");
}

INSTANTIATE_TEST_SUITE_P(Dispatch, Command, ::testing::ValuesIn(dispatch_cases));
INSTANTIATE_TEST_SUITE_P(Compress, Command, ::testing::ValuesIn(compress_cases));
INSTANTIATE_TEST_SUITE_P(Expand, Command, ::testing::ValuesIn(expand_cases));

// Does the usage text show the name the tool was invoked by, in both places?
TEST(Usage, ShowsTheInvokedName) {
    const std::string name = "/opt/tools/bin/utf8hex";
    const program_result got = run_program(utf8hex_path(), {name, "-h"});
    EXPECT_EQ(got.out, usage_for(name));
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "");
}

// Started with an empty argument vector, does the tool still name itself?
TEST(Usage, NamesTheToolWithoutArgumentZero) {
    const program_result got = run_program(utf8hex_path(), {});
    EXPECT_EQ(got.out, usage_for("utf8hex"));
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "");
}

// A command line whose line is far longer than the program's buffer, with
// the exact line it must give: 40,000 code values of every length.
struct long_run {
    std::vector<std::string> args{"-c"};
    std::string line;

    long_run() {
        const std::vector<std::pair<std::string, std::string>> cycle{
            {"41", "41"}, {"E9", "C3 A9"}, {"20AC", "E2 82 AC"}, {"1F600", "F0 9F 98 80"}};
        for (int i = 0; i < 10000; ++i) {
            for (const auto& [token, item] : cycle) {
                args.push_back(token);
                line += line.empty() ? item : " " + item;
            }
        }
        line += '\n';
    }
};

// Does every byte of a long line arrive, however standard output behaves?
// A non-blocking pipe that fills must be waited on, not given up on; a
// writer stopped and continued in the middle of a write gets a short write
// and must write the rest.
TEST(StandardOutput, EveryByteArrivesThroughAnyPipe) {
    const long_run run;
    const struct {
        const char* kind;
        run_options options;
    } pipes[] = {
        {"slow reader", {.target = stdout_target::pipe, .pace = reader_pace::slow}},
        {"non-blocking, slow reader",
         {.target = stdout_target::nonblocking_pipe, .pace = reader_pace::slow}},
        {"stopped and continued",
         {.target = stdout_target::pipe, .pace = reader_pace::stop_and_continue}},
        {"non-blocking, stopped and continued",
         {.target = stdout_target::nonblocking_pipe, .pace = reader_pace::stop_and_continue}},
    };
    for (const auto& [kind, options] : pipes) {
        const program_result got = run_utf8hex(run.args, options);
        EXPECT_EQ(got.exit_status, 0) << kind;
        EXPECT_EQ(got.err, "") << kind;
        EXPECT_EQ(got.out.size(), run.line.size()) << kind;
        EXPECT_TRUE(got.out == run.line) << kind;
    }
}

// Does the program run under a stack limit far below the default? Its
// buffer is not on the stack.
TEST(StandardOutput, SmallStackLimitIsEnough) {
    const run_options small_stack{.stack_limit = 64 * 1024};
    const program_result compressed = run_utf8hex({"-c", "41", "E9"}, small_stack);
    EXPECT_EQ(compressed.out, "41 C3 A9\n");
    EXPECT_EQ(compressed.exit_status, 0);
    const program_result expanded = run_utf8hex({"-e", "C3", "A9"}, small_stack);
    EXPECT_EQ(expanded.out, "00E9\n");
    EXPECT_EQ(expanded.exit_status, 0);
}

// A reader that has gone ends the run as it ends other Unix tools: silently
// by SIGPIPE at its default, and as a reported failure where SIGPIPE is
// ignored.
TEST(StandardOutput, ReaderGoneEndsTheRunBySigpipe) {
    const program_result got = run_utf8hex({"-c", "41"}, {.target = stdout_target::reader_gone});
    EXPECT_EQ(got.signal, SIGPIPE);
    EXPECT_EQ(got.err, "");
}

TEST(StandardOutput, ReaderGoneWithSigpipeIgnoredIsAWriteError) {
    const program_result got =
        run_utf8hex({"-c", "41"}, {.target = stdout_target::reader_gone, .ignore_sigpipe = true});
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "utf8hex: write error: Broken pipe\n");
}

// Is output that cannot be written a failure, said once on standard error?
TEST(WriteError, FullDiskFailsTheRun) {
    if (!have_dev_full()) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    for (const std::string mode : {"-c", "-e"}) {
        const program_result got = run_utf8hex({mode, "41"}, {.target = stdout_target::dev_full});
        EXPECT_EQ(got.exit_status, 1) << mode;
        EXPECT_EQ(got.err, "utf8hex: write error: No space left on device\n") << mode;
    }
}

TEST(WriteError, ClosedStandardOutputFailsTheRun) {
    const program_result got = run_utf8hex({"-c", "41"}, {.target = stdout_target::closed});
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "utf8hex: write error: Bad file descriptor\n");
}

// The usage text already ends with status 1; a failed write of it is still said.
TEST(WriteError, UsageThatCannotBeWrittenIsReported) {
    if (!have_dev_full()) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    const program_result got = run_utf8hex({}, {.target = stdout_target::dev_full});
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "utf8hex: write error: No space left on device\n");
}

} // namespace
} // namespace utf8hex::testing
