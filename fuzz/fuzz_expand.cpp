// Expand mode on any argument vector, against the plain reference in the
// harness: the same line, byte for byte.

#include "conversions/expand.hpp"
#include "harness/fuzz_support.hpp"
#include "harness/reference_expand.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace utf8hex::harness;
    const argument_vector args = split_arguments(data, size);
    const std::string line = run_into_memory(utf8hex::run_expand, args.pointers);
    require(line == reference_expand_line(args.pointers), "the line of the reference");
    return 0;
}
