#include "front_end/command_line.hpp"
#include "front_end/stdout_sink.hpp"

#include <array>
#include <cstddef>
#include <span>

int main(int argc, char* argv[]) {
    // Left uninitialised: only the part the sink has filled is ever read.
    std::array<char, 64 * 1024> buffer;
    utf8hex::stdout_status status{0};
    utf8hex::byte_sink out = utf8hex::stdout_sink(buffer, status);

    const std::span<const char* const> args(argv, static_cast<std::size_t>(argc));
    const int exit_status = utf8hex::run_command_line(args, out);
    utf8hex::flush_sink(out);
    if (status.error != 0) {
        utf8hex::report_write_error(status.error);
        return utf8hex::exit_failure;
    }
    return exit_status;
}
