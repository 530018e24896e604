// The table of command lines against the Windows program, run under wine:
// the same table as the program tests, with the Windows forms of two
// things. Standard output is in text mode there, so every "\n" arrives as
// "\r\n", and the usage text shows the name the C runtime hands the
// program, which under wine is the Windows path of the .exe.
//
// Run with UTF8HEX_WINDOWS_PROGRAM naming utf8hex.exe; without it every
// test is skipped.

#include "command_table.hpp"
#include "support/run_program.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace utf8hex::testing {
namespace {

std::string windows_program() {
    const char* path = std::getenv("UTF8HEX_WINDOWS_PROGRAM");
    return path != nullptr ? path : "";
}

// How wine names a file of the Unix file system: drive Z: is its root.
std::string wine_path(const std::string& unix_path) {
    std::string path = "Z:" + unix_path;
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return path;
}

std::string crlf(const std::string& text) {
    std::string converted;
    for (const char c : text) {
        converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return converted;
}

// Runs the Windows program under wine with `args` after its name.
program_result run_windows(const std::vector<std::string>& args, const run_options& options = {}) {
    std::vector<std::string> argv{"wine", windows_program()};
    argv.insert(argv.end(), args.begin(), args.end());
    setenv("WINEDEBUG", "-all", 1);
    return run_program(WINE_PATH, argv, options);
}

class WindowsCommand : public ::testing::TestWithParam<command_case> {
protected:
    void SetUp() override {
        if (windows_program().empty()) {
            GTEST_SKIP() << "UTF8HEX_WINDOWS_PROGRAM names no Windows program";
        }
    }
};

TEST_P(WindowsCommand, PrintsExactlyItsLine) {
    const command_case& c = GetParam();
    std::string expected = c.out;
    if (expected == usage_for("utf8hex")) {
        char* absolute = realpath(windows_program().c_str(), nullptr);
        ASSERT_NE(absolute, nullptr);
        expected = usage_for(wine_path(absolute));
        std::free(absolute);
    }
    const program_result got = run_windows(c.args);
    EXPECT_EQ(got.out, crlf(expected));
    EXPECT_EQ(got.exit_status, c.status);
    EXPECT_EQ(got.err, "");
}

INSTANTIATE_TEST_SUITE_P(Dispatch, WindowsCommand, ::testing::ValuesIn(dispatch_cases));
INSTANTIATE_TEST_SUITE_P(Compress, WindowsCommand, ::testing::ValuesIn(compress_cases));
INSTANTIATE_TEST_SUITE_P(Expand, WindowsCommand, ::testing::ValuesIn(expand_cases));

// Is output that cannot be written a failure there too, said on standard
// error? A pipe whose reader has gone has no SIGPIPE on Windows, and the
// reason the C runtime gives for it varies, so only the form is fixed.
TEST_F(WindowsCommand, WriteErrorsFailTheRun) {
    const struct {
        stdout_target target;
        const char* reason; // empty where it varies
    } cases[] = {
        {stdout_target::dev_full, "No space left on device"},
        {stdout_target::closed, "Bad file descriptor"},
        {stdout_target::reader_gone, ""},
    };
    for (const auto& c : cases) {
        if (c.target == stdout_target::dev_full && !have_dev_full()) {
            continue;
        }
        const program_result got = run_windows({"-c", "41"}, {.target = c.target});
        EXPECT_EQ(got.exit_status, 1) << c.reason;
        const std::string prefix = "utf8hex: write error: ";
        EXPECT_TRUE(got.err.starts_with(prefix) && got.err.ends_with("\r\n")) << got.err;
        if (*c.reason != '\0') {
            EXPECT_EQ(got.err, prefix + c.reason + "\r\n");
        }
    }
}

} // namespace
} // namespace utf8hex::testing
