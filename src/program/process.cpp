// The process around the command line, the same on every system.

#include "program/process.hpp"

#include "output/byte_sink.hpp"
#include "program/command_line.hpp"
#include "program/error_report.hpp"

#include <array>
#include <cstdlib>

namespace utf8hex {

namespace {

// In static storage, not on the stack. A user's stack limit may be small,
// and the kernel has put the whole argument vector there already. Pages of
// zeros cost nothing until they are written.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<char, output_buffer_size> output_buffer;

} // namespace

int run_process(std::span<const char* const> args, const fd_calls& calls) {
    fd_output standard_output{standard_output_fd, 0, &calls};
    byte_sink out = fd_sink(output_buffer, standard_output);

    const int exit_status = run_command_line(args, out);
    flush_sink(out);
    if (standard_output.error != 0) {
        report_error("write error", standard_output.error, calls);
        return EXIT_FAILURE;
    }
    return exit_status;
}

int run_process(int argc, char** argv, const fd_calls& calls) {
    return run_process(std::span<const char* const>(argv, static_cast<std::size_t>(argc)), calls);
}

} // namespace utf8hex
