// The table of command lines itself, the usage text it expects, and the
// name each case has in ctest and GoogleTest.

#include "harness/command_table.hpp"

#include "harness/hex.hpp"

#include <cctype>
#include <gtest/gtest.h>

namespace utf8hex::harness {

void PrintTo(const command_case& c, std::ostream* os) {
    *os << "utf8hex" << ::testing::PrintToString(c.args);
}

std::string argument_name(const std::string& arg) {
    if (arg.empty()) {
        return "empty";
    }
    std::string name;
    for (std::size_t i = 0; i < arg.size(); ++i) {
        const auto byte = static_cast<unsigned char>(arg[i]);
        if (std::isalnum(byte) != 0) {
            name += arg[i];
        } else if (arg[i] == '-' && i == 0) {
            name += 'm';
        } else {
            name += 'x' + harness::hex(byte, 2);
        }
    }
    return name;
}

std::string case_name(const command_case& c) {
    std::string name;
    for (const std::string& arg : c.args) {
        if (!name.empty()) {
            name += '_';
        }
        name += argument_name(arg);
    }
    return name.empty() ? "no_arguments" : name;
}

std::string usage_for(const std::string& name) {
    return "Usage: " + name +
           " -c NNNN NNNN NNNN ...\n"
           "       to compress UCS-2 into UTF-8\n"
           "\n"
           "       " +
           name +
           " -e NN NN NN NN NN NN NN ...\n"
           "       to expand UTF-8 into UCS-2\n"
           "\n"
           "       where N is a hexadecimal digit\n";
}

namespace {
const std::string usage = usage_for("utf8hex");
} // namespace

// Arguments, standard output, standard error and status, with the program
// invoked as "utf8hex".
const std::vector<command_case> command_table{
    // Only an exact "-c" or "-e" in argument 1 is a mode flag. Help flags
    // print the usage text with status 1 too.
    {{}, usage, "", 1},
    {{"-x"}, usage, "", 1},
    {{"-h"}, usage, "", 1},
    {{"--help"}, usage, "", 1},
    {{"-C", "41"}, usage, "", 1},
    {{"-E", "41"}, usage, "", 1},
    {{"-cx"}, usage, "", 1},
    {{"--c"}, usage, "", 1},
    {{"c"}, usage, "", 1},
    {{""}, usage, "", 1},
    {{"41", "-c"}, usage, "", 1},
    {{"-c"}, "\n", "", 0},
    {{"-e"}, "\n", "", 0},
    {{"-c", "zz"}, "XX\n", "", 0},
    {{"-c", "-e", "41"}, "XX 41\n", "", 0},
    {{"-e", "-c"}, "XXXX\n", "", 0},
    {{"-c", "-c"}, "XX\n", "", 0},

    // Compress: an item for each argument, and the marker in place of what
    // has no UTF-8 form.
    {{"-c", "41", "E9", "20AC"}, "41 C3 A9 E2 82 AC\n", "", 0},
    {{"-c", "0"}, "00\n", "", 0},
    {{"-c", "7F", "80"}, "7F C2 80\n", "", 0},
    {{"-c", "7FF", "800"}, "DF BF E0 A0 80\n", "", 0},
    {{"-c", "FFFF", "10000"}, "EF BF BF F0 90 80 80\n", "", 0},
    {{"-c", "1F600"}, "F0 9F 98 80\n", "", 0},
    {{"-c", "1FFFFF", "200000"}, "F7 BF BF BF XX\n", "", 0},
    {{"-c", "D800"}, "ED A0 80\n", "", 0},
    {{"-c", "DFFF", "10FFFF", "110000", "FFFFFFFF"},
     "ED BF BF F4 8F BF BF F4 90 80 80 XX\n",
     "",
     0},
    {{"-c", "zz", "41"}, "XX 41\n", "", 0},
    {{"-c", "-1"}, "XX\n", "", 0},
    {{"-c", "0x41", "+41", "41zz", "100000041"}, "41 41 41 41\n", "", 0},
    {{"-c", "41", ""}, "41 XX\n", "", 0},
    {{"-c", " \t41", "41 42", "0x", "- 41"}, "41 41 XX XX\n", "", 0},
    {{"-c", "", "", ""}, "XX XX XX\n", "", 0},

    // Expand: sequences gathered across arguments, a marker for each
    // sequence that fails, and every argument used by exactly one item.
    {{"-e", "41"}, "0041\n", "", 0},
    {{"-e", "C3", "A9"}, "00E9\n", "", 0},
    {{"-e", "E2", "82", "AC"}, "20AC\n", "", 0},
    {{"-e", "E2", "82", "AC", "41"}, "20AC 0041\n", "", 0},
    {{"-e", "DF", "BF"}, "07FF\n", "", 0},
    {{"-e", "EF", "BF", "BF"}, "FFFF\n", "", 0},
    {{"-e", "7F", "FF", "FE"}, "007F XXXX XXXX\n", "", 0},
    {{"-e", "41", "C3"}, "0041 XXXX\n", "", 0},
    {{"-e", "E2", "82"}, "XXXX\n", "", 0},
    {{"-e", "E2", "zz"}, "XXXX\n", "", 0},
    {{"-e", "C3", "zz", "41"}, "XXXX 0041\n", "", 0},
    {{"-e", "E2", "zz", "82", "AC"}, "XXXX XXXX XXXX\n", "", 0},
    {{"-e", "E2", "82", "zz"}, "XXXX\n", "", 0},
    {{"-e", "80"}, "XXXX\n", "", 0},
    {{"-e", "80", "80"}, "XXXX XXXX\n", "", 0},
    {{"-e", "zz", "41"}, "XXXX 0041\n", "", 0},
    {{"-e", "F0", "9F", "98", "80"}, "XXXX XXXX XXXX XXXX\n", "", 0},
    // Continuations count by their low six bits alone, unchecked.
    {{"-e", "C3", "41"}, "00C1\n", "", 0},
    {{"-e", "C2", "41"}, "0081\n", "", 0},
    {{"-e", "E0", "C0", "C0"}, "0000\n", "", 0},
    // Overlong forms and surrogates pass.
    {{"-e", "C0", "80"}, "0000\n", "", 0},
    {{"-e", "ED", "A0", "80"}, "D800\n", "", 0},
    // A one-byte value is written whole: four digits up to FFFF, and all of
    // them beyond.
    {{"-e", "100"}, "0100\n", "", 0},
    {{"-e", "FF7F"}, "FF7F\n", "", 0},
    {{"-e", "10000"}, "10000\n", "", 0},
    {{"-e", "12345"}, "12345\n", "", 0},
    {{"-e", "FFF7F"}, "FFF7F\n", "", 0},
    {{"-e", "FFFFFF00"}, "FFFFFF00\n", "", 0},
    {{"-e", "1C3", "A9"}, "00E9\n", "", 0},
    {{"-e", "-1"}, "XXXX\n", "", 0},
    {{"-e", "-100"}, "FFFFFF00\n", "", 0},
    {{"-e", "C3", ""}, "XXXX\n", "", 0},
    {{"-e", "41", "0x"}, "0041 XXXX\n", "", 0},
    {{"-e", "E2", "82", "AC", "C3", "A9", "41"}, "20AC 00E9 0041\n", "", 0},
};

} // namespace utf8hex::harness
