// The writer: every byte to a descriptor, waiting where it is full, with
// the system calls of the platform or a test's stand-ins.

#include "program/fd_writer.hpp"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

namespace utf8hex {

namespace {

bool would_block(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Why a write that still would block after a wait ends the run, where the
// wait found the descriptor broken; 0 where it did not, and a wait again
// is worth it.
int reason_after_wait(wait_result found) {
    switch (found) {
    case wait_result::broken:
        return EIO;
    case wait_result::hung_up:
        return EPIPE;
    case wait_result::no_descriptor:
        return EBADF;
    case wait_result::writable:
    case wait_result::timed_out:
    case wait_result::unavailable:
        break;
    }
    return 0;
}

// The turns of a writer on a full descriptor, from a write that took only
// part of its bytes, or none, to the next write that takes any.
class room_wait {
public:
    // Notes a write that took only part of its bytes: the descriptor is
    // full from now, and a send timeout's time runs from now.
    void took_part(const fd_calls& calls);

    // Waits for room after a write found none. Returns 0, or the errno
    // that ends the run.
    int wait(int fd, const fd_calls& calls);

private:
    // Pauses for the next pause, which doubles up to `longest`.
    int pause(const fd_calls& calls, unsigned longest);

    // Whether the last turn ended in a wait, and what it found: the write
    // after a wait has the last word on a broken descriptor, and a write
    // that still would block after a wait that said "writable" lost a race.
    bool waited_ = false;
    wait_result found_ = wait_result::writable;
    unsigned next_pause_ = shortest_pause_ms;
    // Since when, on the clock, the descriptor has taken nothing: read only
    // for a send timeout.
    std::optional<long long> full_since_ms_;
};

void room_wait::took_part(const fd_calls& calls) {
    *this = {};
    full_since_ms_ = calls.clock_ms();
}

int room_wait::wait(int fd, const fd_calls& calls) {
    if (waited_) {
        if (const int reason = reason_after_wait(found_); reason != 0) {
            return reason;
        }
        if (found_ == wait_result::writable) {
            // a race lost to another writer, or a wait that lies
            if (const int error = pause(calls, longest_pause_ms); error != 0) {
                return error;
            }
        }
    }
    // The owner's time runs while nothing goes out, in writes, waits and
    // pauses alike; the wait is given what is left of it.
    int limit = calls.send_timeout_ms(fd);
    if (limit != no_time_limit) {
        const long long now = calls.clock_ms();
        full_since_ms_ = full_since_ms_.value_or(now);
        const long long left = *full_since_ms_ + limit - now;
        if (left <= 0) {
            return EAGAIN;
        }
        limit = static_cast<int>(left);
    }
    found_ = calls.wait_until_writable(fd, limit);
    waited_ = true;
    if (found_ == wait_result::timed_out) {
        return EAGAIN;
    }
    if (found_ == wait_result::unavailable) {
        return pause(calls, longest_pause_as_wait_ms); // the pause is the wait
    }
    return 0;
}

int room_wait::pause(const fd_calls& calls, unsigned longest) {
    const int error = calls.sleep_for(next_pause_);
    next_pause_ = std::min(next_pause_ * 2, longest);
    return error;
}

void drain_to_fd(void* context, std::string_view bytes) {
    auto& output = *static_cast<fd_output*>(context);
    if (output.error == 0) {
        output.error = write_all(output.fd, bytes, *output.calls);
    }
}

} // namespace

int timeout_ms(long long seconds, long long microseconds) {
    constexpr long long longest = std::numeric_limits<int>::max();
    if (seconds < 0 || microseconds < 0 || seconds > longest / 1000) {
        return no_time_limit;
    }
    const long long milliseconds = seconds * 1000 + (microseconds + 999) / 1000;
    if (milliseconds == 0 || milliseconds > longest) {
        return no_time_limit;
    }
    return static_cast<int>(milliseconds);
}

int write_all(int fd, std::string_view bytes, const fd_calls& calls) {
    room_wait room;
    while (!bytes.empty()) {
        const std::ptrdiff_t written = calls.write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            if (!bytes.empty()) {
                room.took_part(calls);
            }
            continue;
        }
        if (written == 0) {
            return ENOSPC; // nothing taken and no reason given: trying again would spin
        }
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (!would_block(error)) {
            return error;
        }
        if (const int reason = room.wait(fd, calls); reason != 0) {
            return reason;
        }
    }
    return 0;
}

byte_sink fd_sink(std::span<char> buffer, fd_output& output) {
    return {buffer, 0, drain_to_fd, &output};
}

} // namespace utf8hex
