// peak_memory: runs the program open on descriptor 3 with this program's own
// argument vector, and writes to descriptor 4 the most memory in KiB that
// the program itself held: its peak resident memory less the pages of files
// that are mapped into it, its code and any libraries'. Its exit status is
// the child's.
//
// A child forked straight from a large test process starts with that
// process's pages counted as its own; forked from this small one, its peak
// is the program's own. Of the files' pages, how many the system maps at a
// time depends on where each library lands, which changes from run to run;
// what the program adds, its buffers and the arguments the kernel copies
// in, does not. So the child is stopped as it exits, while its memory is
// still there to read in /proc.

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h> // environ too, under the _GNU_SOURCE that C++ compilers define

namespace {

// The memory in KiB that the process `pid` held itself at its peak, from
// /proc/PID/status: its peak resident memory (VmHWM) less its pages of
// files (RssFile) and of shared memory (RssShmem); -1 where the file or
// any of the three cannot be read.
long own_peak_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    constexpr std::array<std::string_view, 3> names{"VmHWM:", "RssFile:", "RssShmem:"};
    std::array<long, 3> kib{-1, -1, -1};
    for (std::string line; std::getline(status, line);) {
        for (std::size_t i = 0; i != names.size(); ++i) {
            if (line.starts_with(names[i])) {
                kib[i] = std::strtol(line.c_str() + names[i].size(), nullptr, 10);
            }
        }
    }
    if (kib[0] < 0 || kib[1] < 0 || kib[2] < 0) {
        return -1;
    }
    return kib[0] - kib[1] - kib[2];
}

// Is the child stopped at its exit, as PTRACE_O_TRACEEXIT asks?
bool at_exit(int status) {
    return WIFSTOPPED(status) && status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8));
}

} // namespace

int main(int /*argc*/, char* argv[]) {
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        return 125;
    }
    if (child == 0) {
        // The program dies with this helper, which dies with the test.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent ||
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            _exit(126);
        }
        close(4);
        fexecve(3, argv, environ); // stops with SIGTRAP once it has started
        _exit(126);
    }
    close(3);
    int status = 0;
    long held = -1;
    bool started = false;
    while (waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
        int passed = 0; // the signal that stopped it, given back to it
        if (at_exit(status)) {
            held = own_peak_kib(child);
        } else if (!started && WSTOPSIG(status) == SIGTRAP) {
            started = true;
            ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
        } else {
            passed = WSTOPSIG(status);
        }
        ptrace(PTRACE_CONT, child, nullptr, passed);
    }
    if (held < 0 || !(WIFEXITED(status) || WIFSIGNALED(status))) {
        return 125;
    }
    dprintf(4, "%ld", held);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
