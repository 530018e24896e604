#include "front_end/command_line.hpp"

#include "conversions/compress.hpp"
#include "conversions/expand.hpp"
#include "front_end/usage.hpp"

#include <string_view>

namespace utf8hex {

namespace {

bool is_flag(std::span<const char* const> args, std::string_view flag) {
    return args.size() > 1 && std::string_view(args[1]) == flag;
}

// Linux hands a program started with an empty argument vector a single empty
// argument 0, so an empty name is treated as no name at all.
std::string_view program_name(std::span<const char* const> args) {
    if (args.empty() || args[0] == nullptr || args[0][0] == '\0') {
        return default_program_name;
    }
    return args[0];
}

} // namespace

int run_command_line(std::span<const char* const> args, byte_sink& out) {
    if (is_flag(args, "-c")) {
        run_compress(args.subspan(2), out);
        return exit_converted;
    }
    if (is_flag(args, "-e")) {
        run_expand(args.subspan(2), out);
        return exit_converted;
    }
    print_usage(program_name(args), out);
    return exit_failure;
}

} // namespace utf8hex
