// The harness itself: where a fork fails, a test fails plainly and leaves
// no process behind.

#include "harness/system/child_process.hpp"
#include "harness/system/temporary_directory.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace utf8hex::harness {
namespace {

// Runs this test binary on the shared writer's test alone, with the
// harness's Nth fork made to fail, in a process group of its own and with
// `alive` open in every process it starts; its output goes to `log`. Gives
// whether the run failed as a test fails (status 1), saying it was the fork,
// and whether `alive` was closed soon after, by the last of the processes,
// before the group is killed.
struct failed_fork_run {
    bool failed_plainly;
    bool left_nothing_running;
};

failed_fork_run run_with_failed_fork(const char* nth, const std::string& log) {
    std::array<int, 2> alive{};
    if (pipe(alive.data()) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {false, false};
    }
    const pid_t test = fork_child();
    if (test == 0) {
        setpgid(0, 0);
        close(alive[0]);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        setenv("UTF8HEX_TEST_FAILED_FORK", nth, 1);
        execl("/proc/self/exe", "program_tests",
              "--gtest_filter=StandardOutput.EveryByteArrivesThroughAPipeSharedWithAnotherWriter",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(alive[1]);
    if (test < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        close(alive[0]);
        return {false, false};
    }
    // Seen ended but not reaped, so that its id still names its group.
    siginfo_t ended{};
    while (waitid(P_PID, static_cast<id_t>(test), &ended, WEXITED | WNOWAIT) < 0 &&
           errno == EINTR) {
    }
    pollfd closed{alive[0], POLLIN, 0};
    char byte = 0;
    const bool all_gone = poll(&closed, 1, 5000) == 1 && read(alive[0], &byte, 1) == 0;
    close(alive[0]);
    kill(-test, SIGKILL); // what it left, if anything: test > 0, so a group
    waitpid(test, nullptr, 0);
    std::ifstream written(log);
    const std::string said{std::istreambuf_iterator<char>(written), {}};
    return {ended.si_code == CLD_EXITED && ended.si_status == 1 &&
                said.find("fork") != std::string::npos,
            all_gone};
}

// Where a fork fails, the other writer's or the program's, does the test
// fail plainly, signal no process it did not start, and leave none running?
TEST(Harness, AFailedForkLeavesNothingRunning) {
    const temporary_directory directory;
    ASSERT_FALSE(directory.path().empty()) << "mkdtemp: " << std::strerror(errno);
    const std::string log = directory.path() + "/log";
    for (const char* nth : {"1", "2"}) { // the other writer's fork, then the program's
        const failed_fork_run run = run_with_failed_fork(nth, log);
        EXPECT_TRUE(run.failed_plainly) << "fork " << nth;
        EXPECT_TRUE(run.left_nothing_running) << "fork " << nth;
    }
}

} // namespace
} // namespace utf8hex::harness
