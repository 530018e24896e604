// The writer of standard output and standard error, through the system
// calls of each platform (fd_calls).

#pragma once

#include "output/byte_sink.hpp"

#include <cstddef>
#include <span>
#include <string_view>

namespace utf8hex {

inline constexpr int standard_output_fd = 1;
inline constexpr int standard_error_fd = 2;

// A wait with no time limit, as poll(2) takes it.
inline constexpr int no_time_limit = -1;

// What a wait for a full descriptor found.
enum class wait_result {
    writable,      // it can take bytes, or says so
    broken,        // an error on the descriptor (POLLERR)
    hung_up,       // its reader or peer has gone (POLLHUP)
    no_descriptor, // not an open descriptor (POLLNVAL)
    timed_out,     // it took nothing for as long as the wait was given
    unavailable,   // the wait itself could not be made
};

// The calls the writer makes on a descriptor: each platform's own, from the
// file of its entry point, or a test's stand-ins.
struct fd_calls {
    // write(2): the count of bytes taken, or -1 with errno set.
    std::ptrdiff_t (*write)(int fd, const void* bytes, std::size_t count);
    // The send timeout that a socket's owner set (SO_SNDTIMEO), in
    // milliseconds, or no_time_limit where it has none.
    int (*send_timeout_ms)(int fd);
    // Waits until the descriptor can take bytes or is broken, for at most
    // `timeout_ms` (no_time_limit: for as long as it takes).
    wait_result (*wait_until_writable)(int fd, int timeout_ms);
    // Pauses, and returns 0, or the errno of a pause that cannot be made.
    int (*sleep_for)(unsigned milliseconds);
    // Milliseconds on a clock that only goes forward, from any start: the
    // time that a send timeout counts.
    long long (*clock_ms)();
};

// A send timeout in milliseconds, rounded up: no_time_limit where it is
// zero, as a socket without one says, or longer than a wait can be given.
int timeout_ms(long long seconds, long long microseconds);

// The pauses of a writer whose waits do not help, in milliseconds: the
// first, the most it grows to, and the most where the pause is the wait
// itself. (Plain numbers: <chrono> would bring in the C++ library's
// locales, which the release build on musl has not.)
inline constexpr unsigned shortest_pause_ms = 1;
inline constexpr unsigned longest_pause_ms = 100;
inline constexpr unsigned longest_pause_as_wait_ms = 10;

// Writes all of `bytes` to `fd`. Returns 0, or the errno that stopped it.
//
// A short write or an interrupted one goes on where it stopped. A write
// that takes nothing fails with ENOSPC, so the writer never spins.
//
// EAGAIN means the descriptor is full and non-blocking, and the writer
// waits for room, as a blocking write would. It never asks whether the
// descriptor is non-blocking, as another holder may change that at any
// time. A socket with a send timeout ends the run with EAGAIN once it has
// taken nothing for that long on the clock: since the last write that took
// part of its bytes, or else the first that found it full, across every
// wait and pause after it. A blocking write waits out the timeout itself,
// so the one that fills a socket whose reader never reads returns after
// the timeout, and the next fails with EAGAIN after it once more: the run
// ends then, without a wait of its own.
//
// Another writer may fill a shared pipe between the wait and the write.
// Then the writer waits again, after a pause. The pause doubles from
// shortest_pause_ms to longest_pause_ms while nothing goes out, so that a
// descriptor that never takes a byte costs a few wake-ups a second. Where
// the wait cannot be made, the pause is the wait. It grows only to
// longest_pause_as_wait_ms, as a writer that only pauses finds room only
// when it wakes. A pause that cannot be made either ends the run with its
// errno.
//
// A wait that finds the descriptor broken ends the run with EIO, EPIPE or
// EBADF, unless the write after it gets on after all.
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
