// peak_memory: runs the program open on descriptor 3 with this program's own
// argument vector, and writes the child's peak resident memory in KiB to
// descriptor 4. Its exit status is the child's.
//
// A child forked straight from a large test process starts with that
// process's pages counted as its own; forked from this small one, its peak
// is the program's own, give or take this helper's few pages.

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int main(int /*argc*/, char* argv[]) {
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        return 125;
    }
    if (child == 0) {
        // The program dies with this helper, which dies with the test.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) {
            _exit(126);
        }
        close(4);
        fexecve(3, argv, environ);
        _exit(126);
    }
    close(3);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) {
        return 125;
    }
    dprintf(4, "%ld", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
