// The largest command lines the system lets a program have: the whole
// argument vector near ARG_MAX and a single argument of 128 KiB.

#include "harness/line_words.hpp"
#include "harness/system/platform_differences.hpp"
#include "harness/system/run_program.hpp"
#include "harness/system/whole_output.hpp"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace utf8hex::harness {
namespace {

// The limits are Linux's own: 128 KiB for one argument, a vector bounded by
// a quarter of the stack limit, and where the kernel puts it.
#ifdef __linux__
constexpr bool on_linux = true;
#else
constexpr bool on_linux = false;
#endif

struct token_item {
    std::string token;
    std::string item;
};

// A repeating pattern of tokens with the items they must give, every form of
// item in it; `cycles` copies of it after `flag`.
struct command_pattern {
    const char* flag;
    std::vector<token_item> cycle;

    [[nodiscard]] std::vector<std::string> args(std::size_t cycles) const {
        std::vector<std::string> args{flag};
        for (std::size_t i = 0; i < cycles; ++i) {
            for (const token_item& t : cycle) {
                args.push_back(t.token);
            }
        }
        return args;
    }

    [[nodiscard]] std::string line(std::size_t cycles) const {
        std::vector<std::string> items;
        for (std::size_t i = 0; i < cycles; ++i) {
            for (const token_item& t : cycle) {
                if (!t.item.empty()) {
                    items.push_back(t.item);
                }
            }
        }
        return join_words(items);
    }
};

const command_pattern compress_pattern{"-c",
                                       {{"41", "41"},
                                        {"E9", "C3 A9"},
                                        {"20AC", "E2 82 AC"},
                                        {"1F600", "F0 9F 98 80"},
                                        {"zz", "XX"},
                                        {"-1", "XX"},
                                        {"0x7FF", "DF BF"},
                                        {"100000041", "41"}}};

// An empty item marks a token that continues the sequence before it.
const command_pattern expand_pattern{"-e",
                                     {{"41", "0041"},
                                      {"C3", "00E9"},
                                      {"A9", ""},
                                      {"E2", "20AC"},
                                      {"82", ""},
                                      {"AC", ""},
                                      {"80", "XXXX"},
                                      {"zz", "XXXX"}}};

std::size_t argument_bytes(const std::vector<std::string>& args) {
    std::size_t bytes = 0;
    for (const std::string& arg : args) {
        bytes += arg.size() + 1 + sizeof(char*);
    }
    return bytes;
}

// The most copies of the pattern that exec still takes, found by bisection.
std::size_t most_cycles_accepted(const command_pattern& pattern, const run_options& options = {}) {
    std::size_t accepted = 1;
    std::size_t refused = 1U << 20U;
    while (refused - accepted > 1) {
        const std::size_t middle = accepted + (refused - accepted) / 2;
        const program_result got = run_utf8hex(pattern.args(middle), options);
        if (got.exec_error == E2BIG) {
            refused = middle;
        } else {
            accepted = middle;
        }
    }
    return accepted;
}

// A command line of copies of a pattern, and the line it must give.
struct command_line {
    std::size_t cycles;
    std::vector<std::string> args;
    std::string line;
};

// The largest command line of the pattern that exec takes, to the byte:
// the most copies of it, and then a token of zeros before 41 as long as
// the room left allows. (So a runtime that starts the program through
// another exec, with more arguments, never finds room for them.)
command_line largest_accepted(const command_pattern& pattern, const run_options& options = {}) {
    const std::size_t cycles = most_cycles_accepted(pattern, options);
    const auto with_token = [&](std::size_t zeros) {
        std::vector<std::string> args = pattern.args(cycles);
        args.push_back(std::string(zeros, '0') + "41");
        return args;
    };
    const auto takes = [&](std::size_t zeros) {
        return run_utf8hex(with_token(zeros), options).exec_error != E2BIG;
    };
    if (!takes(0)) {
        return {cycles, pattern.args(cycles), pattern.line(cycles)};
    }
    std::size_t accepted = 0;
    std::size_t refused = 256; // more than a copy of the pattern takes
    while (refused - accepted > 1) {
        const std::size_t middle = accepted + (refused - accepted) / 2;
        (takes(middle) ? accepted : refused) = middle;
    }
    std::string line = pattern.line(cycles);
    line.insert(line.size() - 1, std::string_view(pattern.flag) == "-c" ? " 41" : " 0041");
    return {cycles, with_token(accepted), line};
}

void expect_converts_largest_vector(const command_pattern& pattern) {
    const command_line largest_line = largest_accepted(pattern);
    const std::size_t cycles = largest_line.cycles;
    ASSERT_GT(largest_line.args.size(), 100000U);

    const program_result got = run_utf8hex(largest_line.args);
    ASSERT_EQ(got.exec_error, 0);
    if (const difference* row = runtime_difference()) {
        expect_outcome(got, *row);
        return;
    }
    EXPECT_TRUE(arrived_whole(got, largest_line.line)) << largest_line.args.size() << " arguments";
    // Through an emulator the memory measured would be the emulator's own.
    if (!utf8hex_is_sanitized() && utf8hex_emulator().empty()) {
        // Beyond the arguments the kernel copies in, the largest run needs no
        // more memory than one whose line just fills the output buffer once:
        // the output is written as it goes. The helper that measures it has
        // a longer path, which counts against the same limit, so it is given
        // one per cent fewer arguments.
        const std::vector<std::string> measured = pattern.args(cycles - cycles / 100);
        const std::vector<std::string> one_buffer = pattern.args(2000);
        const long largest = utf8hex_peak_memory_kib(measured);
        const long baseline = utf8hex_peak_memory_kib(one_buffer);
        ASSERT_GT(largest, 0);
        ASSERT_GT(baseline, 0);
        const auto beyond = [](long peak, const std::vector<std::string>& vector) {
            return static_cast<double>(peak) - static_cast<double>(argument_bytes(vector)) / 1024;
        };
        EXPECT_LT(beyond(largest, measured),
                  beyond(baseline, one_buffer) + static_cast<double>(got.out.size()) / 1024 / 4)
            << "peak " << largest << " KiB, run of one buffer " << baseline << " KiB";
    }
}

// The limits tested are Linux's; elsewhere each test is skipped.
class Limits : public ::testing::Test {
protected:
    void SetUp() override {
        if (!on_linux) {
            GTEST_SKIP() << "the limits tested are Linux's";
        }
    }
};

// Are the largest argument vectors the system accepts converted whole?
TEST_F(Limits, LargestArgumentVectorCompresses) {
    expect_converts_largest_vector(compress_pattern);
}

TEST_F(Limits, LargestArgumentVectorExpands) {
    expect_converts_largest_vector(expand_pattern);
}

// Under a stack limit far below the default the kernel still takes 128 KiB
// of arguments, and puts them on that small stack: is what is left enough?
// (Below about 144 KiB not even a program that does nothing starts with the
// largest vector.)
TEST_F(Limits, LargestArgumentVectorUnderASmallStack) {
    const run_options small_stack{.stack_limit = std::size_t{160} * 1024};
    for (const command_pattern* pattern : {&compress_pattern, &expand_pattern}) {
        const command_line vector = largest_accepted(*pattern, small_stack);
        SCOPED_TRACE(pattern->flag);
        expect_arrived_whole(run_utf8hex(vector.args, small_stack), vector.line);
    }
}

// Is a token as long as a single argument may be read like a short one?
TEST_F(Limits, LargestSingleArgumentIsReadWhole) {
    constexpr std::size_t largest = 128 * 1024 - 1; // MAX_ARG_STRLEN counts the NUL
    const std::string zeros_then_value = std::string(largest - 5, '0') + "1F600";
    const std::string blanks_then_value = std::string(largest - 2, ' ') + "41";
    const std::string value_then_junk = "E9" + std::string(largest - 2, 'z');
    const std::string wrapped = std::string(largest - 9, 'F') + "100000041";

    const program_result got =
        run_utf8hex({"-c", zeros_then_value, blanks_then_value, value_then_junk, wrapped});
    ASSERT_EQ(got.exec_error, 0);
    EXPECT_EQ(got.out, "F0 9F 98 80 41 C3 A9 41\n");
    EXPECT_EQ(got.exit_status, 0);

    const program_result expanded = run_utf8hex(
        {"-e", std::string(largest - 2, '0') + "C3", "A9" + std::string(largest - 2, 'z')});
    EXPECT_EQ(expanded.out, "00E9\n");

    // One byte more is past what the system hands a program.
    EXPECT_EQ(run_utf8hex({"-c", std::string(largest + 1, '0')}).exec_error, E2BIG);
}

// Does the program run under a stack limit far below the default? Its
// buffer is not on the stack.
TEST(StandardOutput, SmallStackLimitIsEnough) {
    const run_options small_stack{.stack_limit = std::size_t{32} * 1024};
    expect_arrived_whole(run_utf8hex({"-c", "41", "E9"}, small_stack), "41 C3 A9\n");
    expect_arrived_whole(run_utf8hex({"-e", "C3", "A9"}, small_stack), "00E9\n");
}

} // namespace
} // namespace utf8hex::harness
