// The table of command lines, run in-process through the same dispatch and
// mode loops as the program, into a sink of a few bytes and into one as
// large as the program's, so that both paths of the output line are taken.
// In-process there is no standard error: the program tests check it.

#include "harness/command_table.hpp"
#include "harness/memory_sink.hpp"
#include "program/command_line.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace utf8hex::harness {
namespace {

struct run {
    std::string out;
    int status;
};

run run_in_process(const std::vector<std::string>& args, std::size_t buffer_size) {
    std::vector<const char*> argv{"utf8hex"};
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    int status = -1;
    std::string out = harness::collect_output(
        [&](byte_sink& sink) { status = run_command_line(argv, sink); }, buffer_size);
    return {out, status};
}

class InProcess : public ::testing::TestWithParam<command_case> {};

TEST_P(InProcess, WritesExactlyItsLineThroughAnySink) {
    const command_case& c = GetParam();
    for (const std::size_t size : {harness::small_buffer, harness::large_buffer}) {
        const run got = run_in_process(c.args, size);
        EXPECT_EQ(got.out, c.out) << "buffer of " << size;
        EXPECT_EQ(got.status, c.status) << "buffer of " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(CommandTable, InProcess, ::testing::ValuesIn(command_table), named_case());

// Without any argument 0 (argument count 0), does the usage text still name
// the tool?
TEST(RunCommandLine, NamesTheToolWhenThereIsNoArgumentZero) {
    int status = -1;
    const std::string out =
        harness::collect_output([&](byte_sink& sink) { status = run_command_line({}, sink); });
    EXPECT_EQ(out, usage_for("utf8hex"));
    EXPECT_EQ(status, 1);
}

} // namespace
} // namespace utf8hex::harness
