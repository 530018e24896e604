// The entry point of POSIX systems: Linux, macOS and the BSDs. The
// arguments arrive as bytes, UTF-8 where the user's locale is, and go to
// the tool as they are.

#include "program/posix_calls.hpp"
#include "program/process.hpp"

#include <sys/socket.h>
#include <sys/time.h>

namespace {

// Whether the descriptor is a socket with a send timeout (SO_SNDTIMEO).
// Set by its owner, it stays as the write found it, unlike O_NONBLOCK,
// which any holder of the descriptor may turn off and on. Anything but a
// socket fails the call (ENOTSOCK), and has none. An answer of another size
// is no timeout to read (qemu-user gives a 32-bit ARM program four bytes of
// one): it may be, so that one that runs out still ends the run.
bool has_send_timeout(int fd) {
    timeval timeout{};
    socklen_t size = sizeof timeout;
    if (::getsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, &size) != 0) {
        return false;
    }
    return size != sizeof timeout || timeout.tv_sec != 0 || timeout.tv_usec != 0;
}

constexpr utf8hex::fd_calls posix_calls{utf8hex::posix::write_fd, has_send_timeout,
                                        utf8hex::posix::wait_until_writable,
                                        utf8hex::posix::sleep_for};

} // namespace

int main(int argc, char* argv[]) {
    return utf8hex::run_process(argc, argv, posix_calls);
}
