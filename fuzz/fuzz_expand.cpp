// Expand mode on any argument vector: never more items than arguments, each
// a code value of at least four digits or the marker.

#include "conversions/expand.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace utf8hex::fuzzing;

    const argument_vector args = split_arguments(data, size);
    const std::string line = run_into_memory(utf8hex::run_expand, args.pointers);
    const std::vector<std::string> words = checked_words(line);

    const std::size_t arguments = args.pointers.size();
    require(words.size() <= arguments, "never more items than arguments");
    require(words.size() * 3 >= arguments, "no item uses more than three arguments");
    for (const std::string& word : words) {
        if (word.find('X') != std::string::npos) {
            require(word == "XXXX", "the marker is XXXX");
            continue;
        }
        require(word.size() >= 4 && word.size() <= 8, "four to eight digits");
        require(word.size() == 4 || word[0] != '0', "no padding beyond four digits");
    }
    return 0;
}
