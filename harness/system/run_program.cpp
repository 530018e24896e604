// Starting a program with the standard output, limits, signals and filter
// a test asks for, and collecting what it writes and how it ends.

#include "harness/system/run_program.hpp"

#include "harness/system/child_process.hpp"
#include "output/byte_sink.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <span>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace utf8hex::harness {

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string(what) + " failed, errno " + std::to_string(errno));
    }
}

// A descriptor of the parent's that the child gets under another number.
struct passed_fd {
    int parent_fd; // at 10 or above, close-on-exec
    int child_fd;
};

// Descriptors at 10 and above never collide with the numbers a child is given.
int high_fd(int fd) {
    check(fd >= 0, "open");
    const int high = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    check(high >= 0, "fcntl");
    close(fd);
    return high;
}

std::array<int, 2> high_pipe() {
    std::array<int, 2> ends{};
    check(pipe(ends.data()) == 0, "pipe");
    return {high_fd(ends[0]), high_fd(ends[1])};
}

// In the child: the descriptors it is given, and the standard output and
// standard error that the options ask for. False, with errno set, where
// one cannot be made.
bool set_descriptors(std::span<const passed_fd> fds, const run_options& options) {
    for (const passed_fd& fd : fds) {
        if (dup2(fd.parent_fd, fd.child_fd) < 0) {
            return false;
        }
    }
    if (options.target == stdout_target::dev_full) {
        const int full = open("/dev/full", O_WRONLY);
        if (full < 0 || dup2(full, STDOUT_FILENO) < 0) {
            return false;
        }
        close(full);
    } else if (options.target == stdout_target::closed) {
        close(STDOUT_FILENO);
    } else if (options.target == stdout_target::given &&
               dup2(options.stdout_fd, STDOUT_FILENO) < 0) {
        return false;
    }
    return options.stderr_fd < 0 || dup2(options.stderr_fd, STDERR_FILENO) >= 0;
}

// In the child, once its descriptors are made: the signal dispositions and
// the limits that the options ask for, which survive exec. False, with
// errno set, where one cannot be set.
bool set_signals_and_limits(const run_options& options) {
    if (signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL) == SIG_ERR ||
        signal(SIGXFSZ, options.ignore_sigxfsz ? SIG_IGN : SIG_DFL) == SIG_ERR) {
        return false;
    }
    if (options.stack_limit != 0) {
        rlimit stack{};
        if (getrlimit(RLIMIT_STACK, &stack) != 0) {
            return false;
        }
        stack.rlim_cur = options.stack_limit;
        if (setrlimit(RLIMIT_STACK, &stack) != 0) {
            return false;
        }
    }
    if (options.file_size_limit != 0) {
        const rlimit file_size{options.file_size_limit, options.file_size_limit};
        if (setrlimit(RLIMIT_FSIZE, &file_size) != 0) {
            return false;
        }
    }
    if (options.open_files_limit >= 0) {
        const auto limit = static_cast<rlim_t>(options.open_files_limit);
        const rlimit open_files{limit, limit};
        if (setrlimit(RLIMIT_NOFILE, &open_files) != 0) {
            return false;
        }
    }
    alarm(options.time_limit_seconds); // a pending alarm survives exec
    return true;
}

// An argument vector as exec takes it: pointers into
// `strings`, made before the fork, since a child forked beside a thread
// must not allocate.
std::vector<char*> exec_pointers(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (const std::string& s : strings) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): exec takes char* but writes none
        pointers.push_back(const_cast<char*>(s.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Runs in the child; a failed exec, or what the options ask for that
// cannot be set up (the filter among them), reports its errno through
// `status_fd`, which the exec closes when it succeeds.
[[noreturn]] void exec_child(const char* path, char* const* argv, const run_options& options,
                             const call_filter& filter, std::span<const passed_fd> fds,
                             int status_fd) {
    int error = set_descriptors(fds, options) && set_signals_and_limits(options) ? 0 : errno;
    if (error == 0) {
        error = install_call_filter(filter);
    }
    if (error == 0) {
        execv(path, argv);
        error = errno;
    }
    [[maybe_unused]] const ssize_t reported = write(status_fd, &error, sizeof error);
    _exit(127);
}

// Stops the child, waits until it has stopped (or ended), and lets it go on.
// A write it was blocked in returns early with what it had written so far.
void stop_and_continue(pid_t child) {
    kill(child, SIGSTOP);
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(child), &info, WSTOPPED | WEXITED | WNOWAIT) < 0) {
        check(errno == EINTR, "waitid");
    }
    kill(child, SIGCONT);
}

// After a read of standard output, the pause the pace asks for.
void keep_pace(reader_pace pace, pid_t child) {
    if (pace == reader_pace::eager) {
        return;
    }
    if (pace == reader_pace::stop_and_continue) {
        stop_and_continue(child);
    }
    const timespec pause{0, 200'000};
    nanosleep(&pause, nullptr);
}

// Reads both pipes to their ends together, so that neither can fill and
// block the child. A descriptor below 0 is not read.
void read_both(std::array<int, 2> fds_to_read, std::array<std::string*, 2> texts, reader_pace pace,
               pid_t child) {
    std::array<pollfd, 2> fds{{{fds_to_read[0], POLLIN, 0}, {fds_to_read[1], POLLIN, 0}}};
    std::array<char, output_buffer_size> chunk{}; // a whole write of the program
    int open_fds = 0;
    for (const pollfd& fd : fds) {
        open_fds += fd.fd >= 0 ? 1 : 0;
    }
    while (open_fds > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            check(errno == EINTR, "poll");
            continue; // revents are stale after an interrupted poll
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            const ssize_t n = read(fds[i].fd, chunk.data(), chunk.size());
            if (n > 0) {
                texts[i]->append(chunk.data(), static_cast<std::size_t>(n));
                if (i == 0) {
                    keep_pace(pace, child);
                }
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_fds;
            }
        }
    }
}

// Makes the pipe on standard output what the options ask for.
void shape_stdout_pipe(const std::array<int, 2>& ends, const run_options& options) {
#ifdef F_SETPIPE_SZ // Linux; elsewhere pipes are small to begin with
    if (options.pace != reader_pace::eager) {
        check(fcntl(ends[1], F_SETPIPE_SZ, 4096) >= 0, "F_SETPIPE_SZ");
    }
#endif
    if (options.target == stdout_target::nonblocking_pipe) {
        check(fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK) == 0, "F_SETFL");
    }
}

bool stdout_is_pipe(stdout_target target) {
    return target == stdout_target::pipe || target == stdout_target::nonblocking_pipe ||
           target == stdout_target::reader_gone;
}

program_result spawn(const std::string& path, const std::vector<std::string>& argv,
                     const run_options& options, std::vector<passed_fd> fds) {
    std::array<int, 2> out_pipe = high_pipe();
    const std::array<int, 2> err_pipe = high_pipe();
    const std::array<int, 2> status_pipe = high_pipe();
    shape_stdout_pipe(out_pipe, options);
    fds.push_back({err_pipe[1], STDERR_FILENO});
    if (stdout_is_pipe(options.target)) {
        fds.push_back({out_pipe[1], STDOUT_FILENO});
    }
    if (options.target == stdout_target::reader_gone) {
        close(out_pipe[0]);
        out_pipe[0] = -1;
    }

    const std::vector<char*> argv_pointers = exec_pointers(argv);
    const call_filter filter = make_call_filter(options.refused, options.stdout_write_error);
    const pid_t child = fork_child();
    if (child < 0) {
        const int error = errno;
        for (const int fd :
             {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1], status_pipe[0], status_pipe[1]}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        errno = error;
        check(false, "fork");
    }
    if (child == 0) {
        exec_child(path.c_str(), argv_pointers.data(), options, filter, fds, status_pipe[1]);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    close(status_pipe[1]);

    program_result result{};
    read_both({out_pipe[0], err_pipe[0]}, {&result.out, &result.err}, options.pace, child);
    if (read(status_pipe[0], &result.exec_error, sizeof result.exec_error) <= 0) {
        result.exec_error = 0;
    }
    close(status_pipe[0]);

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

std::vector<std::string> utf8hex_argv(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"utf8hex"};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

} // namespace

program_result run_program(const std::string& path, const std::vector<std::string>& argv,
                           const run_options& options) {
    return spawn(path, argv, options, {});
}

bool have_dev_full() {
    return access("/dev/full", W_OK) == 0;
}

std::string utf8hex_path() {
    const char* chosen = std::getenv("UTF8HEX_PROGRAM");
    return chosen != nullptr && *chosen != '\0' ? chosen : UTF8HEX_PATH;
}

bool utf8hex_is_sanitized() {
#ifdef UTF8HEX_SANITIZED
    return true;
#else
    return false;
#endif
}

std::string utf8hex_emulator() {
    const char* emulator = std::getenv("UTF8HEX_EMULATOR");
    return emulator != nullptr ? emulator : "";
}

program_result run_utf8hex_argv(const std::vector<std::string>& argv, const run_options& options) {
    const std::string emulator = utf8hex_emulator();
    if (emulator.empty()) {
        return run_program(utf8hex_path(), argv, options);
    }
    std::vector<std::string> emulated{emulator, "-0", argv.empty() ? "" : argv[0], utf8hex_path()};
    if (!argv.empty()) {
        emulated.insert(emulated.end(), argv.begin() + 1, argv.end());
    }
    return run_program(emulator, emulated, options);
}

program_result run_utf8hex(const std::vector<std::string>& args, const run_options& options) {
    return run_utf8hex_argv(utf8hex_argv(args), options);
}

#ifdef PEAK_MEMORY_PATH
long utf8hex_peak_memory_kib(const std::vector<std::string>& args) {
    if (!utf8hex_emulator().empty()) {
        return -1; // the emulator's memory, not the program's
    }
    // The helper finds the program on descriptor 3 and reports on 4, so that
    // its argument vector is exactly the one utf8hex gets.
    const int program = high_fd(open(utf8hex_path().c_str(), O_RDONLY));
    const std::array<int, 2> report = high_pipe();
    const program_result result =
        spawn(PEAK_MEMORY_PATH, utf8hex_argv(args), {}, {{program, 3}, {report[1], 4}});
    close(program);
    close(report[1]);
    std::array<char, 32> text{};
    const ssize_t n = read(report[0], text.data(), text.size() - 1);
    close(report[0]);
    if (result.exit_status != 0 || n <= 0) {
        return -1;
    }
    return std::stol(text.data());
}
#else
long utf8hex_peak_memory_kib(const std::vector<std::string>& /*args*/) {
    return -1;
}
#endif

} // namespace utf8hex::harness
