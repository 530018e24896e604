// Runs the built program on the command table and checks what a user
// sees: the exact bytes of standard output, standard error and the exit
// status; and the name its usage text gives.

#include "harness/command_table.hpp"
#include "harness/system/platform_differences.hpp"
#include "harness/system/run_program.hpp"

#include <gtest/gtest.h>
#include <string>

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
    if (const difference* row = runtime_difference()) {
        expect_outcome(got, *row);
        return;
    }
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

} // namespace
} // namespace utf8hex::harness
