// The token reader on any bytes, and against the C library's strtoull
// wherever the two rules agree.

#include "harness/fuzz_support.hpp"
#include "harness/read_hex_token.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using utf8hex::harness::require;

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// strtoull reads "0x" with no digit after it as the number 0, and its 64 bits
// overflow past 16 digits; everywhere else it must agree with the reader.
// (strtoul would saturate past eight digits where long is 32 bits.)
bool strtoull_agrees_here(const std::string& token) {
    std::size_t at = token.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos) {
        return true;
    }
    if (token[at] == '+' || token[at] == '-') {
        ++at;
    }
    if (token.compare(at, 2, "0x") == 0 || token.compare(at, 2, "0X") == 0) {
        if (at + 2 >= token.size() || !is_hex_digit(token[at + 2])) {
            return false;
        }
        at += 2;
    }
    std::size_t digits = 0;
    while (at + digits < token.size() && is_hex_digit(token[at + digits])) {
        ++digits;
    }
    return digits <= 16;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An argument: the bytes up to the first NUL, and the NUL that ends it,
    // in a buffer of exactly that size so that a read past it is caught.
    const std::string token(data, std::find(data, data + size, 0));
    const std::unique_ptr<char[]> exact = std::make_unique<char[]>(token.size() + 1);
    std::copy(token.begin(), token.end(), exact.get());
    const utf8hex::harness::hex_token argument = utf8hex::harness::read_hex_token(exact.get());

    if (strtoull_agrees_here(token)) {
        char* end = nullptr;
        const unsigned long long value = std::strtoull(token.c_str(), &end, 16);
        require(argument.has_number == (end != token.c_str()), "a number where strtoull finds one");
        if (argument.has_number) {
            require(argument.value == static_cast<std::uint32_t>(value),
                    "the value of strtoull, taken to 32 bits");
        }
    }
    return 0;
}
