#include "front_end/fd_sink.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace utf8hex {

namespace {

// Writes all of `bytes`, resuming after partial writes and signals, and
// returns 0 or the errno of the write that failed.
int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

void drain_to_fd(void* context, std::string_view bytes) {
    auto& output = *static_cast<fd_output*>(context);
    if (output.error == 0) {
        output.error = write_all(output.fd, bytes);
    }
}

} // namespace

byte_sink fd_sink(std::span<char> buffer, fd_output& output) {
    return {buffer, 0, drain_to_fd, &output};
}

void report_write_error(int error) {
    // Buffered, so that the message goes out in a single write.
    std::array<char, 256> buffer{};
    fd_output standard_error{STDERR_FILENO, 0};
    byte_sink message = fd_sink(buffer, standard_error);
    put_bytes(message, "utf8hex: write error: ");
    put_bytes(message, std::strerror(error));
    put_bytes(message, "\n");
    flush_sink(message);
}

} // namespace utf8hex
