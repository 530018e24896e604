#pragma once

#include <string>
#include <vector>

namespace utf8hex::testing {

enum class stdout_target { pipe, dev_full, closed };

struct program_result {
    std::string out;
    std::string err;
    int exit_status; // -1 when a signal ended the process
    int signal;      // 0 unless a signal ended the process
    int exec_error;  // errno of an exec that failed, else 0
};

// Runs the program at `path` with exactly the argument vector `argv`
// (argument 0 included, or none at all when `argv` is empty) and collects
// its standard output and standard error.
program_result run_program(const std::string& path, const std::vector<std::string>& argv,
                           stdout_target target = stdout_target::pipe);

// Runs the built utf8hex as run_utf8hex does and returns its peak resident
// memory in KiB, or -1 where it could not be measured.
long utf8hex_peak_memory_kib(const std::vector<std::string>& args);

// Where the build put the utf8hex program.
std::string utf8hex_path();

// The built utf8hex, invoked as "utf8hex" with `args` after it.
program_result run_utf8hex(const std::vector<std::string>& args,
                           stdout_target target = stdout_target::pipe);

} // namespace utf8hex::testing
