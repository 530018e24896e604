#include "program/command_line.hpp"
#include "program/fd_writer.hpp"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <unistd.h>

#ifdef _WIN32
#include "program/utf16_arguments.hpp"

#include <cerrno>
#endif

namespace {

// In static storage, not on the stack: a user's stack limit may be small, and
// the kernel has already put the whole argument vector there. Zero pages
// cost nothing until they are written.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<char, std::size_t{64} * 1024> output_buffer;

// Converts, runs and reports: the arguments are UTF-8 bytes here on every
// system.
int run(std::span<const char* const> args) {
    utf8hex::fd_output standard_output{STDOUT_FILENO, 0, &utf8hex::system_calls};
    utf8hex::byte_sink out = utf8hex::fd_sink(output_buffer, standard_output);

    const int exit_status = utf8hex::run_command_line(args, out);
    utf8hex::flush_sink(out);
    if (standard_output.error != 0) {
        utf8hex::report_error("write error", standard_output.error);
        return EXIT_FAILURE;
    }
    return exit_status;
}

} // namespace

#ifdef _WIN32
namespace {

// Windows holds the command line as UTF-16, and the narrow argv that the C
// runtime makes of it is in the ANSI code page with "best fit" stand-ins:
// a full-width 4 would arrive as the digit 4. So the tool takes the wide
// arguments and makes UTF-8 of them itself, as the pure layers get them on
// every other system. A command line holds at most 32,767 units, which
// bounds both arrays.
constexpr std::size_t most_units = 32768;
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<char, most_units*(utf8hex::utf8_bytes_per_unit + 1)> argument_bytes;
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<const char*, most_units> argument_pointers;

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    const std::span<const wchar_t* const> wide(argv, static_cast<std::size_t>(argc));
    const std::span<const char* const> args =
        utf8hex::utf8_arguments(wide, argument_bytes, argument_pointers);
    if (args.size() != wide.size()) {
        utf8hex::report_error("arguments", E2BIG);
        return EXIT_FAILURE;
    }
    return run(args);
}
#else
int main(int argc, char* argv[]) {
    return run(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
}
#endif
