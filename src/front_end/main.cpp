#include "front_end/command_line.hpp"
#include "front_end/fd_sink.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <unistd.h>

int main(int argc, char* argv[]) {
    // Left uninitialised: only the part the sink has filled is ever read,
    // and clearing it would cost every run, however short.
    std::array<char, std::size_t{64} * 1024> buffer; // NOLINT(*-member-init)
    utf8hex::fd_output standard_output{STDOUT_FILENO, 0};
    utf8hex::byte_sink out = utf8hex::fd_sink(buffer, standard_output);

    const std::span<const char* const> args(argv, static_cast<std::size_t>(argc));
    const int exit_status = utf8hex::run_command_line(args, out);
    utf8hex::flush_sink(out);
    if (standard_output.error != 0) {
        utf8hex::report_write_error(standard_output.error);
        return utf8hex::exit_failure;
    }
    return exit_status;
}
