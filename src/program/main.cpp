#include "program/command_line.hpp"
#include "program/fd_writer.hpp"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <unistd.h>

namespace {

// In static storage, not on the stack: a user's stack limit may be small, and
// the kernel has already put the whole argument vector there. Zero pages
// cost nothing until they are written.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<char, std::size_t{64} * 1024> output_buffer;

} // namespace

int main(int argc, char* argv[]) {
    utf8hex::fd_output standard_output{STDOUT_FILENO, 0, utf8hex::system_write};
    utf8hex::byte_sink out = utf8hex::fd_sink(output_buffer, standard_output);

    const std::span<const char* const> args(argv, static_cast<std::size_t>(argc));
    const int exit_status = utf8hex::run_command_line(args, out);
    utf8hex::flush_sink(out);
    if (standard_output.error != 0) {
        utf8hex::report_write_error(standard_output.error);
        return EXIT_FAILURE;
    }
    return exit_status;
}
