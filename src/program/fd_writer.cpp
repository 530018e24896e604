#include "program/fd_writer.hpp"

#include <algorithm>
#include <cerrno>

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
    case wait_result::unavailable:
        break;
    }
    return 0;
}

// The pause before the next try, where a wait did not help: from the
// shortest, doubling up to `longest`, and from the shortest again once
// bytes go out.
class backoff {
public:
    void pause(const fd_calls& calls, unsigned longest) {
        calls.sleep_for(next_);
        next_ = std::min(next_ * 2, longest);
    }
    void reset() { next_ = shortest_pause_ms; }

private:
    unsigned next_ = shortest_pause_ms;
};

void drain_to_fd(void* context, std::string_view bytes) {
    auto& output = *static_cast<fd_output*>(context);
    if (output.error == 0) {
        output.error = write_all(output.fd, bytes, *output.calls);
    }
}

} // namespace

int write_all(int fd, std::string_view bytes, const fd_calls& calls) {
    // Whether the last turn ended in a wait, and what it found: the write
    // after a wait has the last word on a broken descriptor, and a write
    // that still would block after a wait that said "writable" lost a race.
    bool waited = false;
    wait_result found = wait_result::writable;
    backoff pauses;
    while (!bytes.empty()) {
        const std::ptrdiff_t written = calls.write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            waited = false;
            pauses.reset();
            continue;
        }
        if (written == 0) {
            return ENOSPC; // nothing taken and no reason given: trying again would spin
        }
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (!would_block(error) || (!waited && calls.has_send_timeout(fd))) {
            return error; // EAGAIN here: a send timeout ran out
        }
        if (waited) {
            if (const int reason = reason_after_wait(found); reason != 0) {
                return reason;
            }
            if (found == wait_result::writable) {
                // a race lost to another writer, or a wait that lies
                pauses.pause(calls, longest_pause_ms);
            }
        }
        found = calls.wait_until_writable(fd);
        if (found == wait_result::unavailable) {
            pauses.pause(calls, longest_pause_as_wait_ms); // the pause is the wait
        }
        waited = true;
    }
    return 0;
}

byte_sink fd_sink(std::span<char> buffer, fd_output& output) {
    return {buffer, 0, drain_to_fd, &output};
}

} // namespace utf8hex
