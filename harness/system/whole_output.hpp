// The check that every byte of a run's line arrived, and nothing else, or
// that the run ended as the runtime's row of the platform differences says.

#pragma once

#include "harness/system/platform_differences.hpp"
#include "harness/system/run_program.hpp"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>

namespace utf8hex::harness {

// Whether a run ended well with every byte of `expected` arrived, and no
// other: status 0, nothing on standard error, the same size and the same
// bytes. `arrived` is what the test read, got.out where the harness read
// it. A failure says where the bytes first differ, never the whole output.
inline ::testing::AssertionResult
arrived_whole(const program_result& got, const std::string& arrived, const std::string& expected) {
    if (got.signal != 0) {
        return ::testing::AssertionFailure() << "ended by signal " << got.signal;
    }
    if (got.exit_status != 0 || !got.err.empty()) {
        return ::testing::AssertionFailure()
               << "status " << got.exit_status << ", standard error \"" << got.err << "\"";
    }
    if (arrived.size() != expected.size()) {
        return ::testing::AssertionFailure()
               << arrived.size() << " bytes arrived of " << expected.size();
    }
    const auto [differs, _] = std::mismatch(arrived.begin(), arrived.end(), expected.begin());
    if (differs != arrived.end()) {
        return ::testing::AssertionFailure()
               << "the bytes differ from byte " << differs - arrived.begin() << " on";
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult arrived_whole(const program_result& got,
                                                const std::string& expected) {
    return arrived_whole(got, got.out, expected);
}

// Checks that the run ended as the runtime's row for the running test
// says, where it has one, and else that every byte arrived; a run that
// ends well, as a row may allow, has every byte, unless the row leaves
// its bytes unchecked.
inline void expect_arrived_whole(const program_result& got, const std::string& arrived,
                                 const std::string& expected) {
    if (const difference* row = runtime_difference()) {
        expect_outcome(got, *row);
        if (got.signal == 0 && got.exit_status == 0 &&
            std::ranges::none_of(row->ends,
                                 [](const outcome& ends) { return ends.bytes_unchecked; })) {
            EXPECT_TRUE(arrived_whole(got, arrived, expected));
        }
    } else {
        EXPECT_TRUE(arrived_whole(got, arrived, expected));
    }
}

inline void expect_arrived_whole(const program_result& got, const std::string& expected) {
    expect_arrived_whole(got, got.out, expected);
}

} // namespace utf8hex::harness
