// Compress mode on any argument vector: one well-formed item per argument,
// each the UTF-8 form of the token's value or the marker.

#include "conversions/compress.hpp"
#include "harness/fuzz_support.hpp"
#include "harness/read_hex_token.hpp"

namespace {

using namespace utf8hex::harness;

// The length of the UTF-8 form that a lead byte announces, or 0. This is
// the check's own reading, apart from the tool's (encoding_forms.hpp), and
// stricter: it takes no C0 or C1, the leads of overlong forms, which
// compress must never write.
std::size_t sequence_length(std::uint32_t lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF7) {
        return 4;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const argument_vector args = split_arguments(data, size);
    const std::string line = run_into_memory(utf8hex::run_compress, args.pointers);
    const std::vector<std::string> words = checked_words(line);

    std::size_t at = 0;
    for (const char* argument : args.pointers) {
        require(at < words.size(), "an item for every argument");
        const hex_token token = read_hex_token(argument);
        const bool has_utf8_form = token.has_number && token.value < 0x200000;
        if (!has_utf8_form) {
            require(words[at] == "XX", "the marker for no number or too large a value");
            ++at;
            continue;
        }
        require(words[at].size() == 2 && words[at] != "XX", "bytes of two hex digits");
        const std::uint32_t lead = word_value(words[at]);
        const std::size_t length = sequence_length(lead);
        require(length != 0 && at + length <= words.size(), "a lead byte starts each item");
        // Read the value back by the UTF-8 bit layout.
        std::uint32_t value = length == 1 ? lead : lead & (0x7FU >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const std::uint32_t byte = word_value(words[at + k]);
            require(words[at + k].size() == 2 && (byte & 0xC0) == 0x80,
                    "continuation bytes follow their lead");
            value = (value << 6) | (byte & 0x3F);
        }
        require(value == token.value, "the bytes hold the token's value");
        at += length;
    }
    require(at == words.size(), "no item beyond the arguments");
    return 0;
}
