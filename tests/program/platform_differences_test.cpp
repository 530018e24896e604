// The table of platform differences itself: every row reads, names a test
// of this program and a runtime; and GUIDE.md's Platforms table says what
// the rows say.

#include "harness/system/platform_differences.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace utf8hex::harness {
namespace {

// Does every row read, and name a test of these tests? The Windows tests
// check the rows of wine.
TEST(PlatformDifferences, EachRowNamesATest) {
    std::vector<std::string_view> here;
    std::ranges::copy_if(known_runtimes(), std::back_inserter(here),
                         [](std::string_view runtime) { return runtime != "wine"; });
    expect_rows_name_tests_here(here);
}

// A line of GUIDE.md's table of what each runtime does differently, or of
// the rows that it stands for: the runtimes, the outcome and the reason.
using said = std::array<std::string, 3>;

// The lines of that table in GUIDE.md, each cell trimmed.
std::set<said> guide_lines() {
    std::ifstream guide(GUIDE_PATH);
    std::set<said> lines;
    std::string line;
    bool in_table = false;
    while (std::getline(guide, line)) {
        if (line.starts_with("#")) {
            in_table = line == "### What each runtime does differently";
        } else if (in_table && line.starts_with("| ") && !line.starts_with("| runtimes |")) {
            std::vector<std::string> cells;
            std::size_t start = 2;
            for (std::size_t bar = line.find(" | ", start); bar != std::string::npos;
                 bar = line.find(" | ", start)) {
                cells.push_back(line.substr(start, bar - start));
                start = bar + 3;
            }
            cells.push_back(line.substr(start, line.size() - start - 2)); // less " |"
            EXPECT_EQ(cells.size(), 3U) << line;
            cells.resize(3);
            lines.insert({cells[0], cells[1], cells[2]});
        }
    }
    return lines;
}

// Does GUIDE.md's table say what each row says, runtimes, outcome and
// reason, and nothing that no row says?
TEST(PlatformDifferences, GuideSaysWhatTheRowsSay) {
    std::set<said> rows;
    for (const difference& row : platform_differences().rows) {
        std::string runtimes;
        for (const std::string& runtime : row.runtimes) {
            runtimes += (runtimes.empty() ? "" : ", ") + runtime;
        }
        rows.insert({runtimes, row.ends_as_written, row.reason});
    }
    const std::set<said> guide = guide_lines();
    ASSERT_FALSE(guide.empty()) << GUIDE_PATH
                                << " has no table of what each runtime does differently";
    for (const said& row : rows) {
        EXPECT_TRUE(guide.contains(row))
            << "GUIDE.md has no line | " << row[0] << " | " << row[1] << " | " << row[2] << " |";
    }
    for (const said& line : guide) {
        EXPECT_TRUE(rows.contains(line))
            << "GUIDE.md says what no row of platform_differences.txt says: | " << line[0] << " | "
            << line[1] << " | " << line[2] << " |";
    }
}

} // namespace
} // namespace utf8hex::harness
