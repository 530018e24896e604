// Prints the table of command lines as JSON, for the test of the web page,
// which types each command line into the page and compares what it shows:
// [{"args": [...], "out": "...", "err": "...", "status": N}, ...]

#include "harness/command_table.hpp"
#include "harness/hex.hpp"

#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace utf8hex::harness;

std::string json_string(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            quoted += "\\u" + hex(static_cast<unsigned char>(c), 4);
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

} // namespace

int main() {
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
    // A table that did not all reach standard output is a failure.
    std::cout << json << "\n]\n" << std::flush;
    return std::cout ? 0 : 1;
}
