/*
 * Starts a program in a child process and gathers its standard output, standard error and way of
 * ending into one result. Two pipes link the sides: the child puts their write ends on its
 * standard descriptors before exec, and the parent drains the read ends until both close. Only
 * then does the parent wait for the child, since a child blocked on a full pipe would never exit.
 */
#include "support/run_program.hpp"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace utf8hex::testing {

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string(what) + " failed, errno " + std::to_string(errno));
    }
}

[[noreturn]] void exec_child(const std::string& path, const std::vector<std::string>& argv,
                             stdout_target target, int out_fd, int err_fd) {
    switch (target) {
    case stdout_target::pipe:
        dup2(out_fd, STDOUT_FILENO);
        break;
    case stdout_target::dev_full: {
        const int full = open("/dev/full", O_WRONLY);
        dup2(full, STDOUT_FILENO);
        close(full);
        break;
    }
    // Nothing in the child then holds the output pipe, so the parent reads an empty output.
    case stdout_target::closed:
        close(STDOUT_FILENO);
        break;
    }
    dup2(err_fd, STDERR_FILENO);
    close(out_fd);
    close(err_fd);

    std::vector<char*> pointers;
    for (const std::string& arg : argv) {
        pointers.push_back(const_cast<char*>(arg.c_str()));
    }
    // execv needs this terminator; an empty `argv` leaves it as the sole entry.
    pointers.push_back(nullptr);
    execv(path.c_str(), pointers.data());
    // A failed exec reaches the parent as exit status 127. _exit skips the exit handlers and stdio
    // buffers copied from the parent.
    _exit(127);
}

// Reads both pipes to their ends together, so that neither can fill and
// block the child.
void read_both(int out_fd, int err_fd, std::string& out, std::string& err) {
    std::array<pollfd, 2> fds{{{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}}};
    std::array<std::string*, 2> texts{&out, &err};
    std::array<char, 65536> chunk{};
    int open_fds = 2;
    while (open_fds > 0) {
        check(poll(fds.data(), fds.size(), -1) >= 0 || errno == EINTR, "poll");
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // Testing for any event, not just POLLIN, also catches a hangup with no data left,
            // whose read then returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            const ssize_t n = read(fds[i].fd, chunk.data(), chunk.size());
            if (n > 0) {
                texts[i]->append(chunk.data(), static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll skips negative descriptors, so the other pipe can go on alone.
                fds[i].fd = -1;
                --open_fds;
            }
        }
    }
}

} // namespace

program_result run_program(const std::string& path, const std::vector<std::string>& argv,
                           stdout_target target) {
    std::array<int, 2> out_pipe{};
    std::array<int, 2> err_pipe{};
    // Close-on-exec keeps the original pipe ends out of the new program; the copies dup2 makes do
    // not carry the flag.
    check(pipe2(out_pipe.data(), O_CLOEXEC) == 0, "pipe");
    check(pipe2(err_pipe.data(), O_CLOEXEC) == 0, "pipe");

    const pid_t child = fork();
    check(child >= 0, "fork");
    if (child == 0) {
        exec_child(path, argv, target, out_pipe[1], err_pipe[1]);
    }
    // While the parent held a write end, its own reads would never see end of file.
    close(out_pipe[1]);
    close(err_pipe[1]);

    program_result result{};
    read_both(out_pipe[0], err_pipe[0], result.out, result.err);

    int wait_status = 0;
    while (waitpid(child, &wait_status, 0) < 0) {
        check(errno == EINTR, "waitpid");
    }
    if (WIFSIGNALED(wait_status)) {
        result.exit_status = -1;
        result.signal = WTERMSIG(wait_status);
    } else {
        result.exit_status = WEXITSTATUS(wait_status);
    }
    return result;
}

std::string utf8hex_path() {
    return UTF8HEX_PATH;
}

program_result run_utf8hex(const std::vector<std::string>& args, stdout_target target) {
    std::vector<std::string> argv{"utf8hex"};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(utf8hex_path(), argv, target);
}

} // namespace utf8hex::testing
