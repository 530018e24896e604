// The command line: the mode of argument 1 run over the later arguments,
// or the usage text.

#include "program/command_line.hpp"

#include "conversions/compress.hpp"
#include "conversions/expand.hpp"

#include <cstdlib>
#include <string_view>

namespace utf8hex {

namespace {

bool is_flag(std::span<const char* const> args, std::string_view flag) {
    return args.size() > 1 && std::string_view(args[1]) == flag;
}

// Linux gives a program started with an empty argument vector one empty
// argument 0. So an empty name counts as no name at all.
std::string_view program_name(std::span<const char* const> args) {
    if (args.empty() || args[0] == nullptr || args[0][0] == '\0') {
        return default_program_name;
    }
    return args[0];
}

// The whole of the tool's help, with the invoked name in both synopsis lines.
void print_usage(std::string_view name, byte_sink& out) {
    put_bytes(out, "Usage: ");
    put_bytes(out, name);
    put_bytes(out, " -c NNNN NNNN NNNN ...\n"
                   "       to compress UCS-2 into UTF-8\n"
                   "\n"
                   "       ");
    put_bytes(out, name);
    put_bytes(out, " -e NN NN NN NN NN NN NN ...\n"
                   "       to expand UTF-8 into UCS-2\n"
                   "\n"
                   "       where N is a hexadecimal digit\n");
}

} // namespace

int run_command_line(std::span<const char* const> args, byte_sink& out) {
    if (is_flag(args, "-c")) {
        run_compress(args.subspan(2), out);
        return EXIT_SUCCESS;
    }
    if (is_flag(args, "-e")) {
        run_expand(args.subspan(2), out);
        return EXIT_SUCCESS;
    }
    print_usage(program_name(args), out);
    return EXIT_FAILURE;
}

} // namespace utf8hex
