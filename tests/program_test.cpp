// Runs the built program and checks what a user sees: the exact bytes of
// standard output, the exit status, and an empty standard error.

#include "support/run_program.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace utf8hex::testing {
namespace {

struct command_case {
    std::vector<std::string> args; // after the program name
    std::string out;
    int status;
};

void PrintTo(const command_case& c, std::ostream* os) {
    *os << "utf8hex" << ::testing::PrintToString(c.args);
}

std::string usage_for(const std::string& name) {
    return "Usage: " + name +
           " -c NNNN NNNN NNNN ...\n"
           "       to compress UCS-2 into UTF-8\n"
           "\n"
           "       " +
           name +
           " -e NN NN NN NN NN NN NN ...\n"
           "       to expand UTF-8 into UCS-2\n"
           "\n"
           "       where N is a hexadecimal digit\n";
}

const std::string usage = usage_for("utf8hex");

class Command : public ::testing::TestWithParam<command_case> {};

TEST_P(Command, PrintsExactlyItsLine) {
    const command_case& c = GetParam();
    const program_result got = run_utf8hex(c.args);
    EXPECT_EQ(got.out, c.out);
    EXPECT_EQ(got.exit_status, c.status);
    EXPECT_EQ(got.err, "");
}

// Only an exact "-c" or "-e" in argument 1 is a mode flag.
INSTANTIATE_TEST_SUITE_P(
    Dispatch, Command,
    ::testing::Values(command_case{{}, usage, 1}, command_case{{"-x"}, usage, 1},
                      command_case{{"-C", "41"}, usage, 1}, command_case{{"-E", "41"}, usage, 1},
                      command_case{{"-cx"}, usage, 1}, command_case{{"--c"}, usage, 1},
                      command_case{{"c"}, usage, 1}, command_case{{""}, usage, 1},
                      command_case{{"41", "-c"}, usage, 1}, command_case{{"-c"}, "\n", 0},
                      command_case{{"-e"}, "\n", 0}, command_case{{"-c", "zz"}, "XX\n", 0},
                      command_case{{"-c", "-e", "41"}, "XX 41\n", 0},
                      command_case{{"-e", "-c"}, "XXXX\n", 0},
                      command_case{{"-c", "-c"}, "XX\n", 0}));

// One item per argument; markers in place of what has no UTF-8 form.
INSTANTIATE_TEST_SUITE_P(
    Compress, Command,
    ::testing::Values(command_case{{"-c", "41", "E9", "20AC"}, "41 C3 A9 E2 82 AC\n", 0},
                      command_case{{"-c", "0"}, "00\n", 0},
                      command_case{{"-c", "7F", "80"}, "7F C2 80\n", 0},
                      command_case{{"-c", "7FF", "800"}, "DF BF E0 A0 80\n", 0},
                      command_case{{"-c", "FFFF", "10000"}, "EF BF BF F0 90 80 80\n", 0},
                      command_case{{"-c", "1F600"}, "F0 9F 98 80\n", 0},
                      command_case{{"-c", "1FFFFF", "200000"}, "F7 BF BF BF XX\n", 0},
                      command_case{{"-c", "D800"}, "ED A0 80\n", 0},
                      command_case{{"-c", "zz", "41"}, "XX 41\n", 0},
                      command_case{{"-c", "-1"}, "XX\n", 0},
                      command_case{{"-c", "0x41", "+41", "41zz", "100000041"}, "41 41 41 41\n", 0},
                      command_case{{"-c", "41", ""}, "41 XX\n", 0},
                      command_case{{"-c", " \t41", "41 42", "0x", "- 41"}, "41 41 XX XX\n", 0},
                      command_case{{"-c", "", "", ""}, "XX XX XX\n", 0}));

// Sequences gathered across arguments; one marker per failed sequence.
INSTANTIATE_TEST_SUITE_P(
    Expand, Command,
    ::testing::Values(
        command_case{{"-e", "41"}, "0041\n", 0}, command_case{{"-e", "C3", "A9"}, "00E9\n", 0},
        command_case{{"-e", "E2", "82", "AC"}, "20AC\n", 0},
        command_case{{"-e", "7F", "FF", "FE"}, "007F XXXX XXXX\n", 0},
        command_case{{"-e", "41", "C3"}, "0041 XXXX\n", 0},
        command_case{{"-e", "E2", "82"}, "XXXX\n", 0},
        command_case{{"-e", "C3", "zz", "41"}, "XXXX 0041\n", 0},
        command_case{{"-e", "E2", "zz", "82", "AC"}, "XXXX XXXX XXXX\n", 0},
        command_case{{"-e", "E2", "82", "zz"}, "XXXX\n", 0},
        command_case{{"-e", "80"}, "XXXX\n", 0},
        command_case{{"-e", "F0", "9F", "98", "80"}, "XXXX XXXX XXXX XXXX\n", 0},
        command_case{{"-e", "C3", "41"}, "00C1\n", 0},
        command_case{{"-e", "C0", "80"}, "0000\n", 0},
        command_case{{"-e", "ED", "A0", "80"}, "D800\n", 0},
        command_case{{"-e", "100"}, "0100\n", 0}, command_case{{"-e", "12345"}, "12345\n", 0},
        command_case{{"-e", "FFFFFF00"}, "FFFFFF00\n", 0},
        command_case{{"-e", "1C3", "A9"}, "00E9\n", 0}, command_case{{"-e", "-1"}, "XXXX\n", 0},
        command_case{{"-e", "-100"}, "FFFFFF00\n", 0}, command_case{{"-e", "C3", ""}, "XXXX\n", 0},
        command_case{{"-e", "41", "0x"}, "0041 XXXX\n", 0},
        command_case{{"-e", "E2", "82", "AC", "C3", "A9", "41"}, "20AC 00E9 0041\n", 0}));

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
    EXPECT_EQ(got.out, usage);
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "");
}

// Is output that cannot be written a failure, said once on standard error?
TEST(WriteError, FullDiskFailsTheRun) {
    for (const std::string mode : {"-c", "-e"}) {
        const program_result got = run_utf8hex({mode, "41"}, stdout_target::dev_full);
        EXPECT_EQ(got.exit_status, 1) << mode;
        EXPECT_EQ(got.err, "utf8hex: write error: No space left on device\n") << mode;
    }
}

TEST(WriteError, ClosedStandardOutputFailsTheRun) {
    const program_result got = run_utf8hex({"-c", "41"}, stdout_target::closed);
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "utf8hex: write error: Bad file descriptor\n");
}

// The usage text already ends with status 1; a failed write of it is still said.
TEST(WriteError, UsageThatCannotBeWrittenIsReported) {
    const program_result got = run_utf8hex({}, stdout_target::dev_full);
    EXPECT_EQ(got.exit_status, 1);
    EXPECT_EQ(got.err, "utf8hex: write error: No space left on device\n");
}

} // namespace
} // namespace utf8hex::testing
