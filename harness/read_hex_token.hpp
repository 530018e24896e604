// The token reader's answer for one argument, as the tests, the fuzzers and
// the benchmark ask it: a number, or none.

#pragma once

#include "conversions/hex_token.hpp"

#include <cstdint>

namespace utf8hex::harness {

// What one argument holds to the token reader: a 32-bit number, or nothing
// that reads as one. The mode loops take token_value's one number, where
// no number is a value beyond every other; the tests, the fuzzers and the
// benchmark ask which it is.
struct hex_token {
    bool has_number;
    std::uint32_t value;
};

constexpr hex_token read_hex_token(const char* token) {
    const std::uint64_t value = token_value(token);
    return {value != no_number_value, static_cast<std::uint32_t>(value)};
}

} // namespace utf8hex::harness
