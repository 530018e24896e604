// Prints the table of command lines as JSON, for the test of the web page,
// which types each command line into the page and compares what it shows:
// [{"args": [...], "out": "...", "err": "...", "status": N}, ...]

#include "harness/command_table.hpp"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string json_string(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04X", static_cast<unsigned>(c));
            quoted += escape.data();
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

} // namespace

int main() {
    using namespace utf8hex::harness;
    std::string json = "[";
    for (const command_case& c : command_table) {
        json += json.size() > 1 ? ",\n" : "\n";
        json += R"( {"args": [)";
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            json += (i != 0 ? ", " : "") + json_string(c.args[i]);
        }
        json += R"(], "out": )" + json_string(c.out) + R"(, "err": )" + json_string(c.err) +
                R"(, "status": )" + std::to_string(c.status) + "}";
    }
    std::printf("%s\n]\n", json.c_str());
    return 0;
}
