// The check that every byte of a run's line arrived, and nothing else.

#pragma once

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

} // namespace utf8hex::harness
