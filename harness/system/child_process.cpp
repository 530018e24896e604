// Forking children that die with the test that made them, and killing and
// reaping them, whatever ends the test.

#include "harness/system/child_process.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace utf8hex::harness {

namespace {

// The call, counted from 1, that fails by request; 0 where none does.
long failing_call() {
    const char* chosen = std::getenv("UTF8HEX_TEST_FAILED_FORK");
    return chosen != nullptr ? std::strtol(chosen, nullptr, 10) : 0;
}

// In the child: dies at once if the parent has already gone, as it may
// have before the request was made.
void die_with(pid_t parent) {
#ifdef __linux__
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) {
        _exit(126);
    }
#else
    (void)parent; // elsewhere the test's own stop() is the only guard
#endif
}

} // namespace

pid_t fork_child() {
    static const long failing = failing_call();
    static long calls = 0;
    if (++calls == failing) {
        errno = EAGAIN;
        return -1;
    }
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        die_with(parent);
    }
    return child;
}

void child_process::stop() {
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
}

} // namespace utf8hex::harness
