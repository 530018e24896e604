// The children a test forks: made so that they die with the test, and
// killed and reaped however the test ends.

#pragma once

#include <sys/types.h>

namespace utf8hex::harness {

// Forks a child that dies with the test: on Linux it is sent SIGKILL when
// the thread that forked it ends, however the test ends. Returns what fork
// returns, -1 with errno set where it fails. For the tests of that failure,
// the Nth call in a process fails with EAGAIN when the environment variable
// UTF8HEX_TEST_FAILED_FORK is N.
pid_t fork_child();

// A child the test forked, by its id: killed and reaped when the test is
// done with it, whatever ends the test. An id below 1 (a failed fork) is
// never signalled.
class child_process {
public:
    explicit child_process(pid_t pid) : pid_(pid) {}
    child_process(const child_process&) = delete;
    child_process& operator=(const child_process&) = delete;
    child_process(child_process&&) = delete;
    child_process& operator=(child_process&&) = delete;
    ~child_process() { stop(); }

    [[nodiscard]] bool started() const { return pid_ > 0; }
    // Kills the child and waits for it to end; after that, does nothing.
    void stop();

private:
    pid_t pid_;
};

} // namespace utf8hex::harness
