// What the fuzz targets share: the input read as an argument vector, a mode
// run into memory, and the checks of a line's form that fail as a crash.

#pragma once

#include "harness/line_words.hpp"
#include "harness/memory_sink.hpp"
#include "output/byte_sink.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace utf8hex::harness {

// A property that failed: said on standard error, then a crash for the fuzzer.
inline void require(bool holds, const char* property) {
    if (!holds) {
        std::cerr << "property violated: " << property << "\n";
        std::abort();
    }
}

// The fuzz input as an argument vector: each argument ends at a NUL byte,
// the one byte an argument can never hold, and the last NUL may be left
// out. So "" is no argument, "\0" one empty argument, "41\0E9" two.
struct argument_vector {
    std::vector<std::string> strings;
    std::vector<const char*> pointers;
};

inline argument_vector split_arguments(const std::uint8_t* data, std::size_t size) {
    argument_vector args;
    if (size == 0) {
        return args;
    }
    const std::string bytes(data, data + size);
    std::string_view input(bytes);
    if (input.back() == '\0') {
        input.remove_suffix(1);
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\0', start);
        args.strings.emplace_back(input.substr(start, end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    for (const std::string& s : args.strings) {
        args.pointers.push_back(s.c_str());
    }
    return args;
}

// Runs `mode` over `tokens` into memory.
template <class Mode>
std::string run_into_memory(Mode mode, std::span<const char* const> tokens) {
    return harness::collect_output([&](byte_sink& sink) { mode(tokens, sink); }, 64);
}

inline bool is_upper_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Checks the alphabet and spacing of a line and returns its blank-separated
// words: only upper-case hex digits and 'X', one blank between words, none
// at either end, one newline at the end and nowhere else.
inline std::vector<std::string> checked_words(std::string_view line) {
    require(line.ends_with('\n'), "the line ends with a newline");
    std::vector<std::string> words = harness::line_words(line);
    for (const std::string& word : words) {
        require(!word.empty(), "single blanks, none at the start or the end");
        for (const char c : word) {
            require(is_upper_hex(c) || c == 'X', "only upper-case hex digits and X");
        }
    }
    return words;
}

inline std::uint32_t word_value(const std::string& word) {
    std::uint32_t value = 0;
    for (const char c : word) {
        value = value * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    return value;
}

} // namespace utf8hex::harness
