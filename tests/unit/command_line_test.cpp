// The table of command lines, run in-process through the same dispatch and
// mode loops as the program, into a sink of a few bytes and into one as
// large as the program's, so that both paths of the output line are taken.
// In-process there is no standard error: the program tests check it.

#include "harness/command_table.hpp"
#include "harness/memory_sink.hpp"
#include "program/command_line.hpp"

#include <array>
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

// Does the usage text name the tool by argument 0 where there is one, and
// by its own name where there is none: no argument 0 (argument count 0), a
// null one, or an empty one? A name that starts with a byte of a UTF-8
// form, which a signed char holds as below 0, is a name like any other.
TEST(RunCommandLine, NamesTheToolByArgumentZeroOrItsOwnName) {
    struct name_case {
        std::vector<const char*> args;
        std::string name;
    };
    const auto cases = std::to_array<name_case>({
        {{}, "utf8hex"},
        {{nullptr, "-h"}, "utf8hex"},
        {{""}, "utf8hex"},
        {{"/opt/bin/utf8hex"}, "/opt/bin/utf8hex"},
        {{"\xC3\xA9tool"}, "\xC3\xA9tool"},
    });
    for (const name_case& c : cases) {
        int status = -1;
        const std::string out = harness::collect_output(
            [&](byte_sink& sink) { status = run_command_line(c.args, sink); });
        EXPECT_EQ(out, usage_for(c.name)) << c.name;
        EXPECT_EQ(status, 1) << c.name;
    }
}

} // namespace
} // namespace utf8hex::harness
