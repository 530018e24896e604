// The table of command lines that every runner shares: the unit tests run
// each case in-process, the program tests through the built program, the
// Windows tests under wine, and the page's test types each into the page.

#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace utf8hex::harness {

// A command line after the program name, with the exact standard output,
// standard error and exit status it must give. The same table is run
// in-process, through the built program and through the Windows program.
struct command_case {
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
};

void PrintTo(const command_case& c, std::ostream* os);

// A name for an argument, short and plain enough to type after ctest -R or
// --gtest_filter: the empty argument is "empty", a leading "-" an "m", and
// any other character that is not a letter or digit its hex code after "x"
// ("+41" is x2B41).
std::string argument_name(const std::string& arg);

// A name for the case made of its arguments' names: "-c 41 E9" is
// mc_41_E9, and no argument at all no_arguments.
std::string case_name(const command_case& c);

// The same, in the form INSTANTIATE_TEST_SUITE_P takes.
struct named_case {
    template <class Info>
    std::string operator()(const Info& info) const {
        return case_name(info.param);
    }
};

// The usage text as the tool prints it when invoked as `name`.
std::string usage_for(const std::string& name);

// The table: the dispatch on argument 1, compress mode and expand mode.
extern const std::vector<command_case> command_table;

} // namespace utf8hex::harness
