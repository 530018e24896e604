// A report that cannot be written: standard error that fails as standard
// output does. The run has failed already; it must still end, with its
// status, and not wait or spin on the report.

#include "harness/system/run_program.hpp"

#include <array>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace utf8hex::harness {
namespace {

// Does a write error whose report fails too still end the run with status
// 1, in either mode and for the usage text, wherever standard error goes?
TEST(StandardError, AReportThatFailsStillEndsTheRunWithItsStatus) {
    if (!have_dev_full()) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    std::array<int, 2> gone{};
    ASSERT_EQ(pipe(gone.data()), 0);
    close(gone[0]);
    std::array<int, 2> read_only{};
    ASSERT_EQ(pipe(read_only.data()), 0);
    struct failing_output {
        const char* kind;
        int fd;
    };
    const auto errors = std::to_array<failing_output>({
        {"/dev/full", full},
        {"a pipe whose reader has gone", gone[1]},
        {"a descriptor open only for reading", read_only[0]},
    });
    for (const auto& [kind, fd] : errors) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"-c", "41"}, {"-e", "41"}, {"-h"}}) {
            const program_result got = run_utf8hex(
                args, {.target = stdout_target::dev_full, .ignore_sigpipe = true, .stderr_fd = fd});
            EXPECT_EQ(got.signal, 0) << kind << ", " << args[0];
            EXPECT_EQ(got.exit_status, 1) << kind << ", " << args[0];
            EXPECT_EQ(got.out, "") << kind << ", " << args[0];
        }
    }
    for (const int fd : {full, gone[1], read_only[0], read_only[1]}) {
        close(fd);
    }
}

} // namespace
} // namespace utf8hex::harness
