// Hexadecimal text of numbers and bytes for the tests, made with the C++
// library's own conversions rather than the tool's.

#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

namespace utf8hex::harness {

// `value` in upper-case hex digits, at least `digits` of them: the C++
// library's std::to_chars, not the tool's own formatter.
inline std::string hex(std::uint32_t value, std::size_t digits = 1) {
    std::array<char, 8> text{};
    char* const end = std::to_chars(text.data(), text.data() + text.size(), value, 16).ptr;
    std::string upper(text.data(), end);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return static_cast<char>(std::toupper(c)); });
    return upper.size() < digits ? std::string(digits - upper.size(), '0') + upper : upper;
}

} // namespace utf8hex::harness
