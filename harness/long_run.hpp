// A command line whose line is far longer than any buffer on its way, for
// the tests of every byte arriving.

#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace utf8hex::harness {

// A command line whose line is far longer than the program's buffer, or
// than a pipe or a socket holds, with the exact line it must give: 40,000
// code values of every length, about 300 KB.
struct long_run {
    std::vector<std::string> args{"-c"};
    std::string line;

    long_run() {
        const std::array<std::pair<const char*, const char*>, 4> cycle{
            {{"41", "41"}, {"E9", "C3 A9"}, {"20AC", "E2 82 AC"}, {"1F600", "F0 9F 98 80"}}};
        for (int i = 0; i < 10000; ++i) {
            for (const auto& [token, item] : cycle) {
                args.emplace_back(token);
                line += line.empty() ? "" : " ";
                line += item;
            }
        }
        line += '\n';
    }
};

} // namespace utf8hex::harness
