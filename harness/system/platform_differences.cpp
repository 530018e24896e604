// Reading the table of platform differences, finding the running test's
// row, checking a run against it, and failing a run in which a row's test
// ran without asking for its row.

#include "harness/system/platform_differences.hpp"

#include "harness/command_table.hpp"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace utf8hex::harness {

namespace {

// As the table's opening comment describes them.
constexpr std::array<std::string_view, 6> runtimes{"qemu", "node", "debian-node",
                                                   "bun",  "npm",  "wine"};

constexpr std::array<std::pair<std::string_view, int>, 2> signal_names{
    {{"SIGABRT", SIGABRT}, {"SIGSEGV", SIGSEGV}}};

std::string_view trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// `text` cut at each `separator`, each piece trimmed; a separator inside
// double quotes is part of its piece.
std::vector<std::string> fields(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] == '"') {
            quoted = !quoted;
        } else if (i == text.size() || (text[i] == separator && !quoted)) {
            pieces.emplace_back(trimmed(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    return pieces;
}

// The ways apart by " or " in an outcome, outside double quotes.
std::vector<std::string> ways(std::string_view text) {
    std::vector<std::string> found;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        quoted = text[i] == '"' ? !quoted : quoted;
        if (!quoted && text.substr(i).starts_with(" or ")) {
            found.emplace_back(text.substr(start, i - start));
            start = i + 4;
        }
    }
    found.emplace_back(text.substr(start));
    return found;
}

// The text between the first and the last double quote of `clause`, where
// it begins with `keyword` and a quote and ends with a quote and `after`.
std::optional<std::string> quoted(std::string_view clause, std::string_view keyword,
                                  std::string_view after = "") {
    if (!clause.starts_with(keyword) || !clause.ends_with(after)) {
        return std::nullopt;
    }
    std::string_view text =
        clause.substr(keyword.size(), clause.size() - keyword.size() - after.size());
    if (text.size() < 3 || !text.starts_with(" \"") || !text.ends_with('"')) {
        return std::nullopt;
    }
    return std::string(text.substr(2, text.size() - 3));
}

// A number after `keyword` and before `after`, as the whole clause.
std::optional<unsigned> number(std::string_view clause, std::string_view keyword,
                               std::string_view after = "") {
    if (clause.size() <= keyword.size() + after.size() || !clause.starts_with(keyword) ||
        clause[keyword.size()] != ' ' || !clause.ends_with(after)) {
        return std::nullopt;
    }
    const std::string_view digits =
        clause.substr(keyword.size() + 1, clause.size() - keyword.size() - 1 - after.size());
    if (digits.empty() || digits.size() > 3 ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return static_cast<unsigned>(std::stoul(std::string(digits)));
}

// Adds one clause of an outcome to `ends`; false where it is none.
bool read_clause(std::string_view clause, outcome& ends) {
    if (const auto status = number(clause, "status")) {
        ends.status = static_cast<int>(*status);
    } else if (const auto seconds = number(clause, "no end in", " s")) {
        ends.no_end_in = *seconds;
    } else if (clause == "bytes unchecked") {
        ends.bytes_unchecked = true;
    } else if (clause == "says nothing") {
        ends.says = "";
    } else if (const auto first = quoted(clause, "says", " first")) {
        ends.first = first;
    } else if (const auto says = quoted(clause, "says")) {
        ends.says = says;
    } else if (const auto text = quoted(clause, "mentions")) {
        ends.mentions = text;
    } else if (const auto name = quoted(clause, "usage names")) {
        ends.usage_of = name;
    } else {
        const auto* named = std::ranges::find_if(signal_names, [clause](const auto& known) {
            return clause == "signal " + std::string(known.first);
        });
        if (named == signal_names.end()) {
            return false;
        }
        ends.signal = named->second;
    }
    return true;
}

// The row that `line` holds, or an error in `table`.
void read_row(const std::string& line, int number, difference_table& table) {
    const std::vector<std::string> columns = fields(line, '|');
    const std::string where = "platform_differences.txt:" + std::to_string(number) + ": ";
    if (columns.size() != 4 || columns[0].empty() || columns[3].empty()) {
        table.errors.push_back(where + "not test | runtimes | outcome | reason");
        return;
    }
    difference row{.test = columns[0],
                   .runtimes = fields(columns[1], ','),
                   .ends = {},
                   .ends_as_written = columns[2],
                   .reason = columns[3],
                   .line = number};
    for (const std::string& runtime : row.runtimes) {
        if (std::ranges::find(runtimes, runtime) == runtimes.end()) {
            table.errors.push_back(
                std::string(where).append("no runtime \"").append(runtime).append("\""));
        }
    }
    for (const std::string& way : ways(columns[2])) {
        outcome& ends = row.ends.emplace_back();
        for (const std::string& clause : fields(way, ',')) {
            if (!read_clause(clause, ends)) {
                table.errors.push_back(
                    std::string(where).append("no outcome \"").append(clause).append("\""));
            }
        }
    }
    table.rows.push_back(std::move(row));
}

difference_table read_table() {
    difference_table table;
    std::ifstream file(PLATFORM_DIFFERENCES_PATH);
    if (!file) {
        table.errors.emplace_back(PLATFORM_DIFFERENCES_PATH ": cannot be read");
    }
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (!line.empty() && !line.starts_with('#')) {
            read_row(line, number, table);
        }
    }
    return table;
}

// The rows that a test asked for: their lines and runtimes.
std::set<std::pair<int, std::string>>& asked() {
    static std::set<std::pair<int, std::string>> rows;
    return rows;
}

std::string full_name(const ::testing::TestInfo& test) {
    return std::string(test.test_suite_name()) + "." + test.name();
}

// The full name of each test of this program, or of each that ran and was
// not skipped.
std::set<std::string> test_names(bool ran_only) {
    std::set<std::string> names;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(j);
            if (!ran_only || (test.should_run() && !test.result()->Skipped())) {
                names.insert(full_name(test));
            }
        }
    }
    return names;
}

// At the end of the run: a row of a runtime that a test asked about, whose
// test ran but never asked for it, is one the test no longer checks.
class every_row_checked : public ::testing::Environment {
public:
    void TearDown() override {
        std::set<std::string> runtimes_asked;
        for (const auto& [line, runtime] : asked()) {
            runtimes_asked.insert(runtime);
        }
        const std::set<std::string> ran = test_names(true);
        for (const difference& row : platform_differences().rows) {
            for (const std::string& runtime : row.runtimes) {
                EXPECT_TRUE(!runtimes_asked.contains(runtime) || !ran.contains(row.test) ||
                            asked().contains({row.line, runtime}))
                    << "platform_differences.txt:" << row.line << ": " << row.test << " ran under "
                    << runtime << " and never checked the row";
            }
        }
    }
};

// GoogleTest takes the environment, and deletes it at the end.
[[maybe_unused]] const ::testing::Environment* const checked = ::testing::AddGlobalTestEnvironment(
    new every_row_checked); // NOLINT(cppcoreguidelines-owning-memory)

} // namespace

const difference_table& platform_differences() {
    static const difference_table table = read_table();
    return table;
}

std::span<const std::string_view> known_runtimes() {
    return runtimes;
}

std::string runtime_under_test() {
    const char* runtime = std::getenv("UTF8HEX_RUNTIME");
    return runtime != nullptr && *runtime != '\0' ? runtime : "linux";
}

const difference* runtime_difference(const std::string& runtime) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr) {
        return nullptr;
    }
    const std::string name = full_name(*test);
    for (const difference& row : platform_differences().rows) {
        if (row.test == name && std::ranges::find(row.runtimes, runtime) != row.runtimes.end()) {
            asked().insert({row.line, runtime});
            return &row;
        }
    }
    asked().insert({0, runtime}); // the runtime, asked about
    return nullptr;
}

unsigned time_limit(const difference* row, unsigned seconds) {
    if (row != nullptr) {
        for (const outcome& ends : row->ends) {
            seconds = ends.no_end_in != 0 ? ends.no_end_in : seconds;
        }
    }
    return seconds;
}

namespace {

bool ended_as(const program_result& got, const outcome& ends, const std::string& line_end) {
    const int signal = ends.no_end_in != 0 ? SIGALRM : ends.signal;
    return got.exec_error == 0 && got.signal == signal &&
           (!ends.status || got.exit_status == *ends.status) &&
           (!ends.says || got.err == (ends.says->empty() ? "" : *ends.says + line_end)) &&
           (!ends.first || got.err.starts_with(*ends.first + line_end)) &&
           (!ends.mentions || got.err.find(*ends.mentions) != std::string::npos) &&
           (!ends.usage_of || got.out == usage_for(*ends.usage_of));
}

} // namespace

void expect_outcome(const program_result& got, const difference& row, std::string_view line_end) {
    const std::string end(line_end);
    EXPECT_TRUE(std::ranges::any_of(row.ends,
                                    [&](const outcome& ends) { return ended_as(got, ends, end); }))
        << "platform_differences.txt:" << row.line << " says " << row.ends_as_written << " ("
        << row.reason << "); the run ended with status " << got.exit_status << ", signal "
        << got.signal << ", exec error " << got.exec_error << ", standard error \"" << got.err
        << "\", " << got.out.size() << " bytes out";
}

void expect_rows_name_tests_here(std::span<const std::string_view> runtimes_here) {
    const difference_table& table = platform_differences();
    for (const std::string& error : table.errors) {
        ADD_FAILURE() << error;
    }
    const std::set<std::string> names = test_names(false);
    for (const difference& row : table.rows) {
        const bool here = std::ranges::any_of(row.runtimes, [&](const std::string& runtime) {
            return std::ranges::find(runtimes_here, runtime) != runtimes_here.end();
        });
        EXPECT_TRUE(!here || names.contains(row.test))
            << "platform_differences.txt:" << row.line << ": no test " << row.test;
    }
}

} // namespace utf8hex::harness
