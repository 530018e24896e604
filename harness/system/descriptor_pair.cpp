// The pipes and sockets a test gives the program as standard output, made
// and closed.

#include "harness/system/descriptor_pair.hpp"

#include <array>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace utf8hex::harness {

void descriptor_pair::close_end(int& end) {
    if (end >= 0) {
        // Marked -1 as it is closed, so that the destructor, after a close by hand, cannot close a
        // reused number.
        close(std::exchange(end, -1));
    }
}

descriptor_pair make_pipe() {
    std::array<int, 2> ends{-1, -1};
    if (pipe(ends.data()) != 0) {
        return {};
    }
    return {ends[0], ends[1]};
}

descriptor_pair make_socket_pair(int type) {
    std::array<int, 2> ends{-1, -1};
    if (socketpair(AF_UNIX, type, 0, ends.data()) != 0) {
        return {};
    }
    return {ends[1], ends[0]};
}

namespace {

// A TCP connection over the loopback, on a port the system picks, with
// buffers of `buffer_size` bytes where that is not 0.
descriptor_pair tcp_connection(int buffer_size = 0) {
    descriptor_pair made;
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // Before the connection, so that the window it opens with is as small.
    if (buffer_size != 0) {
        setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &buffer_size, sizeof buffer_size);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): as the socket calls take it
    auto* named = reinterpret_cast<sockaddr*>(&address);
    if (listener >= 0 && bind(listener, named, size) == 0 && listen(listener, 1) == 0 &&
        getsockname(listener, named, &size) == 0) {
        const int writer = socket(AF_INET, SOCK_STREAM, 0);
        if (buffer_size != 0) {
            setsockopt(writer, SOL_SOCKET, SO_SNDBUF, &buffer_size, sizeof buffer_size);
        }
        const int reader = writer >= 0 && connect(writer, named, size) == 0
                               ? accept(listener, nullptr, nullptr)
                               : -1;
        made = descriptor_pair(reader, writer);
    }
    if (listener >= 0) {
        close(listener);
    }
    return made;
}

} // namespace

descriptor_pair make_stalled_tcp_connection(unsigned user_timeout_ms) {
#ifdef TCP_USER_TIMEOUT // Linux's; where there is none, no pair is made
    descriptor_pair made = tcp_connection(4096);
    if (made.writer() >= 0 && setsockopt(made.writer(), IPPROTO_TCP, TCP_USER_TIMEOUT,
                                         &user_timeout_ms, sizeof user_timeout_ms) != 0) {
        return {};
    }
    return made;
#else
    static_cast<void>(user_timeout_ms);
    return {};
#endif
}

descriptor_pair make_stream_socket(int domain, timeval timeout, bool nonblocking) {
    descriptor_pair made = domain == AF_INET ? tcp_connection() : make_socket_pair(SOCK_STREAM);
    if (made.writer() >= 0 &&
        (setsockopt(made.writer(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0 ||
         fcntl(made.writer(), F_SETFL, nonblocking ? O_NONBLOCK : 0) != 0)) {
        // The ends already made close as `made` goes out of scope.
        return {};
    }
    return made;
}

} // namespace utf8hex::harness
