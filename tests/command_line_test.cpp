#include "front_end/command_line.hpp"
#include "support/collect_output.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace utf8hex {
namespace {

struct run {
    std::string out;
    int status;
};

run run_in_process(const std::vector<const char*>& args) {
    int status = -1;
    std::string out =
        testing::collect_output([&](byte_sink& sink) { status = run_command_line(args, sink); });
    return {out, status};
}

constexpr std::string_view usage_for_utf8hex = "Usage: utf8hex -c NNNN NNNN NNNN ...\n"
                                               "       to compress UCS-2 into UTF-8\n"
                                               "\n"
                                               "       utf8hex -e NN NN NN NN NN NN NN ...\n"
                                               "       to expand UTF-8 into UCS-2\n"
                                               "\n"
                                               "       where N is a hexadecimal digit\n";

// Without any argument 0 (argument count 0), does the usage text still name
// the tool?
TEST(RunCommandLine, NamesTheToolWhenThereIsNoArgumentZero) {
    const run got = run_in_process({});
    EXPECT_EQ(got.out, usage_for_utf8hex);
    EXPECT_EQ(got.status, exit_failure);
}

// Does the dispatch hand the tokens after the flag, and only those, to the
// mode it names?
TEST(RunCommandLine, HandsTheTokensAfterTheFlagToTheMode) {
    EXPECT_EQ(run_in_process({"utf8hex", "-c", "41", "E9"}).out, "41 C3 A9\n");
    EXPECT_EQ(run_in_process({"utf8hex", "-e", "C3", "A9"}).out, "00E9\n");
    EXPECT_EQ(run_in_process({"utf8hex", "-c"}).status, exit_converted);
}

} // namespace
} // namespace utf8hex
