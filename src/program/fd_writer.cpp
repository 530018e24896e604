#include "program/fd_writer.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#endif

namespace utf8hex {

namespace {

#ifdef _WIN32
// The C runtime never reports a full descriptor as EAGAIN, so there is
// nothing to wait for: the write fails with the errno it gave.
bool wait_until_writable(int /*fd*/) {
    return false;
}
#else
// Waits until `fd` takes bytes again. Someone else may have made a shared
// pipe or terminal non-blocking; waiting is what a blocking write would have
// done. False with errno set when even the wait fails.
bool wait_until_writable(int fd) {
    pollfd writable{fd, POLLOUT, 0};
    while (::poll(&writable, 1, -1) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}
#endif

void drain_to_fd(void* context, std::string_view bytes) {
    auto& output = *static_cast<fd_output*>(context);
    if (output.error == 0) {
        output.error = write_all(output.fd, bytes, output.write);
    }
}

} // namespace

ssize_t system_write(int fd, const void* bytes, std::size_t count) {
#ifdef _WIN32
    // What is left over is written by the next call, as after a short write.
    return ::_write(fd, bytes, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
#else
    return ::write(fd, bytes, count);
#endif
}

int write_all(int fd, std::string_view bytes, write_function write) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written == 0) {
            return ENOSPC; // nothing taken and no reason given: trying again would spin
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!wait_until_writable(fd)) {
                return errno;
            }
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

byte_sink fd_sink(std::span<char> buffer, fd_output& output) {
    return {buffer, 0, drain_to_fd, &output};
}

void report_write_error(int error) {
    // Buffered, so that the message goes out in a single write.
    std::array<char, 256> buffer{};
    fd_output standard_error{STDERR_FILENO, 0, system_write};
    byte_sink message = fd_sink(buffer, standard_error);
    put_bytes(message, "utf8hex: write error: ");
    put_bytes(message, std::strerror(error));
    put_bytes(message, "\n");
    flush_sink(message);
}

} // namespace utf8hex
