// The entry point of POSIX systems: Linux, macOS and the BSDs. The
// arguments arrive as bytes, UTF-8 where the user's locale is, and go to
// the tool as they are.

#include "program/posix_calls.hpp"
#include "program/process.hpp"

#include <array>
#include <sys/socket.h>
#include <sys/time.h>

namespace {

#ifdef __linux__
// Linux's first form of SO_SNDTIMEO, two longs, which a 32-bit program's
// C library asks for where the kernel lacks the 64-bit form.
#ifdef SO_SNDTIMEO_OLD
constexpr int first_send_timeout = SO_SNDTIMEO_OLD;
#else
constexpr int first_send_timeout = 21; // as the kernel's asm-generic numbers it
#endif

// qemu-arm answers a 32-bit ARM program's 64-bit form in 4 bytes, and the
// first form in full.
int first_form_send_timeout_ms(int fd) {
    std::array<long, 2> timeout{}; // seconds and microseconds
    socklen_t size = sizeof timeout;
    if (::getsockopt(fd, SOL_SOCKET, first_send_timeout, timeout.data(), &size) != 0 ||
        size != sizeof timeout) {
        return utf8hex::no_time_limit;
    }
    return utf8hex::timeout_ms(timeout[0], timeout[1]);
}
#else
int first_form_send_timeout_ms(int /*fd*/) {
    return utf8hex::no_time_limit;
}
#endif

// The send timeout of a socket. Anything but a socket fails the call
// (ENOTSOCK) and has none. An answer of another size is asked again in
// the first form.
int send_timeout_ms(int fd) {
    timeval timeout{};
    socklen_t size = sizeof timeout;
    if (::getsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, &size) != 0) {
        return utf8hex::no_time_limit;
    }
    if (size != sizeof timeout) {
        return first_form_send_timeout_ms(fd);
    }
    return utf8hex::timeout_ms(timeout.tv_sec, timeout.tv_usec);
}

constexpr utf8hex::fd_calls posix_calls{utf8hex::posix::write_fd, send_timeout_ms,
                                        utf8hex::posix::wait_until_writable,
                                        utf8hex::posix::sleep_for};

} // namespace

int main(int argc, char* argv[]) {
    return utf8hex::run_process(argc, argv, posix_calls);
}
