#pragma once

#include "output/byte_sink.hpp"
#include "output/output_line.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace utf8hex {

// Written in place of a byte or sequence that does not decode.
inline constexpr std::array<char, 4> expand_error_marker{'X', 'X', 'X', 'X'};

// One sequence taken apart: how many tokens it used up (1 to 3), and the
// code value its bits carry when it has one.
struct unpacked_sequence {
    std::size_t tokens_used;
    bool has_code;
    std::uint32_t code;
};

// Takes the bits of the sequence that starts at tokens[0], which must exist,
// without judging them: nothing here rejects an overlong form, a surrogate
// or a continuation byte outside 80 to BF. The lead is classified by its
// bits 4 to 7 alone; continuations add their low six bits and are used up
// when taken, whether or not they hold a number. Four-byte leads, lone
// continuations and cut-off sequences have no code.
unpacked_sequence unpack_sequence(std::span<const char* const> tokens);

// A code value as at least four upper-case hex digits.
item_text format_code(std::uint32_t code);

// Writes one line with one item per decoded sequence or failure.
void run_expand(std::span<const char* const> tokens, byte_sink& out);

} // namespace utf8hex
