#include "front_end/stdout_sink.hpp"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace utf8hex {

namespace {

// Writes all of `bytes` to `fd`, resuming after partial writes and signals.
// Returns 0, or the errno of the write that failed.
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

void drain_to_stdout(void* context, std::string_view bytes) {
    auto& status = *static_cast<stdout_status*>(context);
    if (status.error == 0) {
        status.error = write_all(STDOUT_FILENO, bytes);
    }
}

} // namespace

byte_sink stdout_sink(std::span<char> buffer, stdout_status& status) {
    return {buffer, 0, drain_to_stdout, &status};
}

void report_write_error(int error) {
    // One write, so that the line reaches standard error whole.
    char message[256] = "utf8hex: write error: ";
    const std::size_t prefix = std::strlen(message);
    const char* reason = std::strerror(error);
    const std::size_t room = sizeof message - prefix - 2;
    const std::size_t length = std::min(std::strlen(reason), room);
    std::memcpy(message + prefix, reason, length);
    message[prefix + length] = '\n';
    write_all(STDERR_FILENO, {message, prefix + length + 1});
}

} // namespace utf8hex
