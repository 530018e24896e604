// The table of what a runtime does differently from Linux
// (tests/program/platform_differences.txt), read once and looked up by the
// running test: where a row names the test and the runtime under test,
// the test checks the row's outcome in place of Linux's, so that every
// test runs everywhere and a row that no longer holds fails its test.

#pragma once

#include "harness/system/run_program.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace utf8hex::harness {

// How a run ends where a row says so. Each part the row gives is checked;
// a part it leaves out is not.
struct outcome {
    std::optional<int> status;           // "status N": it ends with status N
    int signal = 0;                      // "signal NAME": a signal at its default ends it
    unsigned no_end_in = 0;              // "no end in N s": the harness ends it after N s
    std::optional<std::string> says;     // "says "LINE"", "says nothing": all of standard error
    std::optional<std::string> first;    // "says "LINE" first": its first line
    std::optional<std::string> mentions; // "mentions "TEXT"": standard error holds TEXT
    std::optional<std::string> usage_of; // "usage names "NAME"": the usage text names NAME
    bool bytes_unchecked = false;        // "bytes unchecked": what arrived is not held to the line
};

// One row: the test, by GoogleTest's full name (SUITE.NAME, with the
// parameter's prefix and name where it has them), the runtimes it holds
// under, how each of its runs ends there (one way, or one of several
// apart by " or "), and why.
struct difference {
    std::string test;
    std::vector<std::string> runtimes;
    std::vector<outcome> ends;
    std::string ends_as_written;
    std::string reason;
    int line = 0; // in the table, for the messages
};

struct difference_table {
    std::vector<difference> rows;
    std::vector<std::string> errors; // a line that is no row, a runtime unknown
};

// The table, read once.
const difference_table& platform_differences();

// The runtimes a row may name, as UTF8HEX_RUNTIME names them.
std::span<const std::string_view> known_runtimes();

// The runtime under test: UTF8HEX_RUNTIME, else "linux", which no row names.
std::string runtime_under_test();

// The row that names the running test and `runtime`, or null where the
// test's own, Linux's, outcome holds. The row counts as checked: a row
// whose test runs and never asks for it fails the run.
const difference* runtime_difference(const std::string& runtime = runtime_under_test());

// The time limit for a run: the row's "no end in", else `seconds`.
unsigned time_limit(const difference* row, unsigned seconds);

// Checks that `got` ended in one of the ways `row` says, with `line_end`
// after each line of standard error (the Windows program's text mode
// gives "\r\n").
void expect_outcome(const program_result& got, const difference& row,
                    std::string_view line_end = "\n");

// Checks that every row naming one of `runtimes` names a test of this
// program, and that the table reads without an error.
void expect_rows_name_tests_here(std::span<const std::string_view> runtimes);

} // namespace utf8hex::harness
