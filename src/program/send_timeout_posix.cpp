// The send timeout of a socket on the other POSIX systems: macOS and the
// BSDs.

#include "program/posix_calls.hpp"

#include <sys/socket.h>
#include <sys/time.h>

namespace utf8hex::posix {

// Anything but a socket fails the call (ENOTSOCK) and has none.
int send_timeout_ms(int fd) {
    timeval timeout{};
    socklen_t size = sizeof timeout;
    if (::getsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, &size) != 0 || size != sizeof timeout) {
        return no_time_limit;
    }
    return timeout_ms(timeout.tv_sec, timeout.tv_usec);
}

} // namespace utf8hex::posix
