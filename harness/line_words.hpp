// An output line split into its words, for tests that check the items of a
// line one by one.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace utf8hex::harness {

// The blank-separated words of an output line, without its newline.
inline std::vector<std::string> line_words(std::string_view line) {
    if (line.ends_with('\n')) {
        line.remove_suffix(1);
    }
    std::vector<std::string> words;
    if (line.empty()) {
        return words;
    }
    for (std::size_t start = 0;;) {
        const std::size_t blank = line.find(' ', start);
        // With no blank left, the count taken from npos still reaches past the end, and substr
        // cuts it to what remains. "41  42" gives "41", "" and "42".
        words.emplace_back(line.substr(start, blank - start));
        if (blank == std::string_view::npos) {
            return words;
        }
        start = blank + 1;
    }
}

inline std::string join_words(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) {
            line += ' ';
        }
        line += word;
    }
    return line + '\n';
}

} // namespace utf8hex::harness
