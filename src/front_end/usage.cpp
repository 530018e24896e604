/*
 * Puts the help text into the sink piece by piece and leaves the flush to the caller.
 */
#include "front_end/usage.hpp"

namespace utf8hex {

void print_usage(std::string_view program_name, byte_sink& out) {
    put_bytes(out, "Usage: ");
    put_bytes(out, program_name);
    // The seven blanks at the end match the length of "Usage: ", so both names line up.
    put_bytes(out, " -c NNNN NNNN NNNN ...\n"
                   "       to compress UCS-2 into UTF-8\n"
                   "\n"
                   "       ");
    put_bytes(out, program_name);
    put_bytes(out, " -e NN NN NN NN NN NN NN ...\n"
                   "       to expand UTF-8 into UCS-2\n"
                   "\n"
                   "       where N is a hexadecimal digit\n");
}

} // namespace utf8hex
