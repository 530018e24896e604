// The system calls of the writer on POSIX systems: Linux, macOS, the BSDs,
// and WASI, whose C library makes them of the runtime's.

#include "program/posix_calls.hpp"

#include <cerrno>
#include <ctime>
#include <poll.h>
#include <unistd.h>

namespace utf8hex::posix {

std::ptrdiff_t write_fd(int fd, const void* bytes, std::size_t count) {
    return ::write(fd, bytes, count);
}

wait_result wait_until_writable(int fd, int timeout_ms) {
    pollfd writable{fd, POLLOUT, 0};
    int ready = 0;
    // An interrupted wait starts its time again: it only ever waits longer.
    while ((ready = ::poll(&writable, 1, timeout_ms)) < 0) {
        if (errno != EINTR) {
            // Such as EINVAL under `ulimit -n 0`, where even one descriptor
            // is more than poll may watch, or EPERM in a sandbox.
            return wait_result::unavailable;
        }
    }
    if (ready == 0) {
        return wait_result::timed_out;
    }
    if ((writable.revents & POLLOUT) != 0) {
        return wait_result::writable;
    }
    if ((writable.revents & POLLNVAL) != 0) {
        return wait_result::no_descriptor;
    }
    if ((writable.revents & POLLHUP) != 0) {
        return wait_result::hung_up;
    }
    // POLLERR: the one event left that poll gives without being asked.
    return wait_result::broken;
}

int sleep_for(unsigned milliseconds) {
    timespec left{static_cast<std::time_t>(milliseconds / 1000),
                  static_cast<long>(milliseconds % 1000) * 1'000'000};
    while (::nanosleep(&left, &left) < 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

long long clock_ms() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

} // namespace utf8hex::posix
