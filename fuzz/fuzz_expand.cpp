// Expand mode on any argument vector, against a reference decoder written
// plainly from the manual page's rules (man/utf8hex.1.in), one argument at
// a time: the same line, byte for byte.

#include "conversions/expand.hpp"
#include "harness/fuzz_support.hpp"
#include "harness/hex.hpp"
#include "harness/read_hex_token.hpp"

#include <optional>

namespace {

using namespace utf8hex::harness;

// Takes the next argument, if there is one, and reads it.
std::optional<std::uint32_t> take(std::span<const char* const> args, std::size_t& next) {
    if (next == args.size()) {
        return std::nullopt;
    }
    const hex_token token = read_hex_token(args[next++]);
    if (!token.has_number) {
        return std::nullopt;
    }
    return token.value;
}

std::string four_digits(std::uint32_t code) {
    return hex(code, 4);
}

// One item for the sequence at args[next], moving `next` past every
// argument it takes.
std::string reference_item(std::span<const char* const> args, std::size_t& next) {
    const std::optional<std::uint32_t> lead = take(args, next);
    if (!lead) {
        return "XXXX";
    }
    const std::uint32_t b = *lead;
    if ((b & 0x80) == 0) {
        return four_digits(b);
    }
    if ((b & 0xE0) == 0xC0) {
        const std::optional<std::uint32_t> b2 = take(args, next);
        return b2 ? four_digits(((b & 0x1F) << 6) | (*b2 & 0x3F)) : "XXXX";
    }
    if ((b & 0xF0) == 0xE0) {
        const std::optional<std::uint32_t> b2 = take(args, next);
        if (!b2) {
            return "XXXX";
        }
        const std::optional<std::uint32_t> b3 = take(args, next);
        return b3 ? four_digits(((b & 0x0F) << 12) | ((*b2 & 0x3F) << 6) | (*b3 & 0x3F)) : "XXXX";
    }
    return "XXXX";
}

std::string reference_line(std::span<const char* const> args) {
    std::vector<std::string> items;
    for (std::size_t next = 0; next < args.size();) {
        items.push_back(reference_item(args, next));
    }
    return join_words(items);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const argument_vector args = split_arguments(data, size);
    const std::string line = run_into_memory(utf8hex::run_expand, args.pointers);
    require(line == reference_line(args.pointers), "the line of the reference decoder");
    return 0;
}
