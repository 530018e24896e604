#pragma once

#include "output/byte_sink.hpp"

#include <cstddef>
#include <span>
#include <string_view>

namespace utf8hex {

inline constexpr int standard_output_fd = 1;
inline constexpr int standard_error_fd = 2;

// What a wait for a full descriptor found.
enum class wait_result {
    writable,      // it can take bytes, or says so
    broken,        // an error on the descriptor (POLLERR)
    hung_up,       // its reader or peer has gone (POLLHUP)
    no_descriptor, // not an open descriptor (POLLNVAL)
    unavailable,   // the wait itself could not be made
};

// The calls the writer makes on a descriptor: each platform's own, from the
// file of its entry point, or a test's stand-ins.
struct fd_calls {
    // write(2): the count of bytes taken, or -1 with errno set.
    std::ptrdiff_t (*write)(int fd, const void* bytes, std::size_t count);
    // Whether the descriptor has a send timeout (SO_SNDTIMEO), so that
    // EAGAIN says the time ran out rather than that it is full.
    bool (*has_send_timeout)(int fd);
    // Waits, with no time limit, until the descriptor can take bytes or is
    // broken.
    wait_result (*wait_until_writable)(int fd);
    void (*sleep_for)(unsigned milliseconds);
};

// The pauses of a writer whose waits do not help, in milliseconds: the
// first, the most it grows to, and the most where the pause is the wait
// itself. (Plain numbers: <chrono> would bring in the C++ library's
// locales, which the release build on musl has not.)
inline constexpr unsigned shortest_pause_ms = 1;
inline constexpr unsigned longest_pause_ms = 100;
inline constexpr unsigned longest_pause_as_wait_ms = 10;

// Writes all of `bytes` to `fd` and returns 0, or the errno that stopped it.
// Partial writes and interrupted calls are resumed. EAGAIN from a
// descriptor with a send timeout is the error its owner asked for, and ends
// the run; from any other it is a full descriptor, non-blocking
// (O_NONBLOCK) at that moment, and is waited on for as long as a blocking
// write would wait. The flag says nothing of a write that is over: another
// holder of a shared pipe or terminal may turn it off and on at any time.
//
// It never spins. A write that takes nothing fails with ENOSPC. Another
// writer may fill a shared pipe between the wait and the write; the writer
// then waits again, after a pause that doubles from shortest_pause_ms to
// longest_pause_ms while nothing goes out, so that a descriptor that never
// takes a byte costs a few wake-ups a second. Where the wait cannot be made
// at all, the pause alone is the wait, and grows only to
// longest_pause_as_wait_ms: a writer that only pauses finds room only when
// it wakes, and another writer that waits for room takes all the rest. A
// wait that finds the descriptor broken ends the run with its reason (EIO,
// EPIPE or EBADF), unless the write after it gets on after all.
int write_all(int fd, std::string_view bytes, const fd_calls& calls);

// A file descriptor that a sink drains into, and the errno of the first
// write to it that failed (0 while none has). Once a write has failed the
// rest of the output is dropped: the run is a failure either way.
struct fd_output {
    int fd;
    int error;
    const fd_calls* calls;
};

byte_sink fd_sink(std::span<char> buffer, fd_output& output);

} // namespace utf8hex
