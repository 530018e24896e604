#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace utf8hex::harness {

// `value` in upper-case hex digits, at least `digits` of them: the C
// library's "%0*X", not the tool's own formatter.
inline std::string hex(std::uint32_t value, int digits = 1) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%0*X", digits, value);
    return text.data();
}

} // namespace utf8hex::harness
