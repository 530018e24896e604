// The send timeout of a socket on Linux, where a 32-bit program may be
// answered in another form than the one it asked for.

#include "program/send_timeout_linux.hpp"

#include "program/posix_calls.hpp"

#include <array>
#include <sys/socket.h>
#include <sys/time.h>

namespace utf8hex::posix {

namespace {

// Linux's first form of SO_SNDTIMEO, two longs, which a 32-bit program's
// C library asks for where the kernel lacks the 64-bit form. musl does not
// name it.
#ifdef SO_SNDTIMEO_OLD
constexpr int first_send_timeout = SO_SNDTIMEO_OLD;
#else
constexpr int first_send_timeout = 21; // as the kernel's asm-generic numbers it
#endif

} // namespace

// qemu-arm answers a 32-bit ARM program's 64-bit form in 4 bytes, and the
// first form in full.
int first_form_send_timeout_ms(int fd) {
    std::array<long, 2> timeout{}; // seconds and microseconds
    socklen_t size = sizeof timeout;
    if (::getsockopt(fd, SOL_SOCKET, first_send_timeout, timeout.data(), &size) != 0 ||
        size != sizeof timeout) {
        return no_time_limit;
    }
    return timeout_ms(timeout[0], timeout[1]);
}

// Anything but a socket fails the call (ENOTSOCK) and has none. An answer
// of another size is asked again in the first form.
int send_timeout_ms(int fd) {
    timeval timeout{};
    socklen_t size = sizeof timeout;
    if (::getsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, &size) != 0) {
        return no_time_limit;
    }
    if (size != sizeof timeout) {
        return first_form_send_timeout_ms(fd);
    }
    return timeout_ms(timeout.tv_sec, timeout.tv_usec);
}

} // namespace utf8hex::posix
