// The one loop of both modes, which writes each item straight into the
// sink's buffer, in batches that surely fit.

#pragma once

#include "conversions/items.hpp"
#include "output/byte_sink.hpp"
#include "output/output_line.hpp"

#include <algorithm>
#include <cstddef>
#include <span>

namespace utf8hex {

// How many items surely fit in the sink's free space, of the items of
// `tokens_left` tokens. Each item fits in an item_buffer and uses up at
// least one token.
inline std::size_t items_with_room(const byte_sink& out, std::ptrdiff_t tokens_left) {
    return std::min(room_left(out) / item_buffer{}.size(), static_cast<std::size_t>(tokens_left));
}

// Puts the next item on the line the slow way. It is kept out of the loop,
// so that the loop's registers stay with its batches: inlined, it cost
// expand more than one instruction a token.
template <class PutItemAt>
[[gnu::noinline]] void put_next_item(output_line& line, const char* const*& next,
                                     const char* const* last, PutItemAt put_item_at) {
    item_buffer item{};
    put_item(line, {item.data(), put_item_at(item.data(), next, last)});
}

// The loop of both modes. It writes one line: an item for each token, or
// for each sequence of tokens. `put_item_at(at, next, last)` writes one
// item at `at`, separator first, moves `next` past the tokens it used and
// returns the item's end.
//
// The first item goes through the line, which drops its separator. The other
// items go straight into the sink's buffer, in batches that surely fit, so
// that nothing but the tokens is tested inside a batch. Where not one item
// surely fits, the next item goes through the line.
template <class PutItemAt>
void run_mode_loop(std::span<const char* const> tokens, byte_sink& out, PutItemAt put_item_at) {
    output_line line = begin_line(out);
    const char* const* next = tokens.data();
    const char* const* const last = next + tokens.size();
    if (next != last) {
        put_next_item(line, next, last, put_item_at);
    }
    while (next != last) {
        const std::size_t batch = items_with_room(out, last - next);
        if (batch == 0) {
            put_next_item(line, next, last, put_item_at);
            continue;
        }
        char* at = room_for(out, batch * item_buffer{}.size());
        // The batch has a cursor of its own. Its address is never taken, so
        // the compiler keeps it in a register while `at` writes to memory.
        const char* const* batch_next = next;
        // `<`, not `!=`: the last item of a batch may use tokens past its end.
        for (const char* const* const batch_end = next + batch; batch_next < batch_end;) {
            at = put_item_at(at, batch_next, last);
        }
        next = batch_next;
        wrote_up_to(out, at);
    }
    end_line(line);
}

} // namespace utf8hex
