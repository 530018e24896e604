#include "program/fd_writer.hpp"

#include "program/error_text.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <unistd.h>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <poll.h>
#endif

namespace utf8hex {

namespace {

bool would_block(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

#ifdef _WIN32
ssize_t write_fd(int fd, const void* bytes, std::size_t count) {
    // What is left over is written by the next call, as after a short write.
    return ::_write(fd, bytes, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
}

// The C runtime has no non-blocking descriptors, so there is never a wait.
bool is_nonblocking(int /*fd*/) {
    return false;
}

int wait_fd(int /*fd*/) {
    errno = EAGAIN;
    return -1;
}

int reason_after_wait(int /*revents*/) {
    return EAGAIN;
}
#else
ssize_t write_fd(int fd, const void* bytes, std::size_t count) {
    return ::write(fd, bytes, count);
}

// Someone else may have made a shared pipe or terminal non-blocking; only
// then is EAGAIN a full descriptor to wait on.
bool is_nonblocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL); // NOLINT(cppcoreguidelines-pro-type-vararg)
    return flags >= 0 && (flags & O_NONBLOCK) != 0;
}

int wait_fd(int fd) {
    pollfd writable{fd, POLLOUT, 0};
    while (::poll(&writable, 1, -1) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return writable.revents;
}

// Why a write that still would block right after a wait fails the run.
int reason_after_wait(int revents) {
    if ((revents & POLLOUT) != 0) {
        return EAGAIN;
    }
    if ((revents & POLLNVAL) != 0) {
        return EBADF;
    }
    if ((revents & POLLHUP) != 0) {
        return EPIPE;
    }
    return (revents & POLLERR) != 0 ? EIO : EAGAIN;
}
#endif

void drain_to_fd(void* context, std::string_view bytes) {
    auto& output = *static_cast<fd_output*>(context);
    if (output.error == 0) {
        output.error = write_all(output.fd, bytes, *output.calls);
    }
}

} // namespace

const fd_calls system_calls{write_fd, wait_fd};

int write_all(int fd, std::string_view bytes, const fd_calls& calls) {
    // After a wait, the next write must get on or the run ends: whatever
    // poll reported, the descriptor's own answer to a write is the best
    // reason, and only if it still would block does poll's count.
    bool waited = false;
    int revents = 0;
    while (!bytes.empty()) {
        const ssize_t written = calls.write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            waited = false;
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
        if (waited) {
            return reason_after_wait(revents);
        }
        if (!is_nonblocking(fd)) {
            return error; // a send timeout ran out
        }
        revents = calls.wait_until_writable(fd);
        if (revents < 0) {
            return errno;
        }
        waited = true;
    }
    return 0;
}

byte_sink fd_sink(std::span<char> buffer, fd_output& output) {
    return {buffer, 0, drain_to_fd, &output};
}

void report_error(std::string_view what, int error) {
    // Buffered, so that the message goes out in a single write.
    std::array<char, 256> buffer{};
    fd_output standard_error{STDERR_FILENO, 0, &system_calls};
    byte_sink message = fd_sink(buffer, standard_error);
    put_bytes(message, "utf8hex: ");
    put_bytes(message, what);
    put_bytes(message, ": ");
    put_bytes(message, error_text(error));
    put_bytes(message, "\n");
    flush_sink(message);
}

} // namespace utf8hex
