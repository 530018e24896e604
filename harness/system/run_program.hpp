// Running the built program, or another, on every kind of standard output
// the tests make, and what it wrote, its status and its signal.

#pragma once

#include "harness/system/refused_calls.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace utf8hex::harness {

// What the program's standard output is.
enum class stdout_target {
    pipe,             // a pipe the test reads
    nonblocking_pipe, // the same with O_NONBLOCK set on the program's end
    reader_gone,      // a pipe whose read end is closed before the program starts
    dev_full,         // /dev/full: every write fails with ENOSPC
    closed,           // no descriptor 1 at all
    given,            // run_options::stdout_fd, which the test made and keeps
};

// How the test reads a pipe on standard output.
enum class reader_pace {
    eager,             // as fast as it can
    slow,              // a pause after every read, through a pipe of one page
    stop_and_continue, // as slow, stopping and continuing the program after every read
};

struct run_options {
    stdout_target target = stdout_target::pipe;
    reader_pace pace = reader_pace::eager;
    bool ignore_sigpipe = false;     // else SIGPIPE is at its default
    bool ignore_sigxfsz = false;     // else SIGXFSZ is at its default
    std::size_t file_size_limit = 0; // bytes for RLIMIT_FSIZE; 0 leaves it as it is
    std::size_t stack_limit = 0;     // bytes for RLIMIT_STACK; 0 leaves it as it is
    int open_files_limit = -1;       // RLIMIT_NOFILE; -1 leaves it as it is
    int stdout_fd = -1;              // with stdout_target::given
    int stderr_fd = -1;              // standard error where set, else a pipe the test reads
    refused_calls refused = refused_calls::none; // by a seccomp filter; see exec_error
    int stdout_write_error =
        0; // where set, a seccomp filter fails writes to standard output with it
    // A program still running after this long is killed by SIGALRM, so that
    // a program that waits for ever fails its test instead of hanging it.
    unsigned time_limit_seconds = 60;
};

struct program_result {
    std::string out;
    std::string err;
    int exit_status; // -1 when a signal ended the process
    int signal;      // 0 unless a signal ended the process
    int exec_error;  // errno of an exec, or of the child's setup, that failed, else 0
};

// Runs the program at `path` with exactly the argument vector `argv`
// (argument 0 included, or none at all when `argv` is empty) and collects
// its standard output and standard error.
program_result run_program(const std::string& path, const std::vector<std::string>& argv,
                           const run_options& options = {});

// Runs the built utf8hex as run_utf8hex does and returns the most memory in
// KiB that it held itself: its peak resident memory less the pages of the
// files mapped into it, its code and its libraries', of which the system
// maps more or fewer from run to run. -1 where it could not be measured
// (anywhere but Linux, and through an emulator).
long utf8hex_peak_memory_kib(const std::vector<std::string>& args);

// The utf8hex under test: the program named by the environment variable
// UTF8HEX_PROGRAM where it is set, else the one this build made.
std::string utf8hex_path();

// Whether /dev/full exists here (Linux has it; the BSDs and macOS do not).
bool have_dev_full();

// Whether the utf8hex that this build made has the sanitizers' runtime,
// which opens files and holds memory of its own.
bool utf8hex_is_sanitized();

// The emulator that runs the utf8hex under test, from UTF8HEX_EMULATOR (a
// qemu-ARCH-static, for a program built for another processor), or empty
// where it runs directly.
std::string utf8hex_emulator();

// The utf8hex under test, with exactly the argument vector `argv`, through
// its emulator where it has one (which is given argument 0 with -0).
program_result run_utf8hex_argv(const std::vector<std::string>& argv,
                                const run_options& options = {});

// The utf8hex under test, invoked as "utf8hex" with `args` after it.
program_result run_utf8hex(const std::vector<std::string>& args, const run_options& options = {});

} // namespace utf8hex::harness
