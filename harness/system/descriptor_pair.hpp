// The pipes and sockets that a test gives the program as standard output,
// each as the pair of its ends.

#pragma once

#include <sys/time.h>
#include <utility>

namespace utf8hex::harness {

// The two ends of what a test gives the program as standard output: the
// writer is the program's end, the reader the test's. Both close with the
// pair. An end is -1 where it was not made, or once it is closed.
class descriptor_pair {
public:
    descriptor_pair() = default;
    descriptor_pair(int reader, int writer) : reader_(reader), writer_(writer) {}
    descriptor_pair(const descriptor_pair&) = delete;
    descriptor_pair& operator=(const descriptor_pair&) = delete;
    descriptor_pair(descriptor_pair&& other) noexcept
        : reader_(std::exchange(other.reader_, -1)), writer_(std::exchange(other.writer_, -1)) {}
    descriptor_pair& operator=(descriptor_pair&& other) noexcept {
        std::swap(reader_, other.reader_);
        std::swap(writer_, other.writer_);
        return *this;
    }
    ~descriptor_pair() {
        close_reader();
        close_writer();
    }

    [[nodiscard]] int reader() const { return reader_; }
    [[nodiscard]] int writer() const { return writer_; }
    void close_reader() { close_end(reader_); }
    void close_writer() { close_end(writer_); }

private:
    static void close_end(int& end);

    int reader_ = -1;
    int writer_ = -1;
};

// A pipe; both ends are -1 where it could not be made.
descriptor_pair make_pipe();

// A socket pair of AF_UNIX and `type`, as socketpair(2) makes it.
descriptor_pair make_socket_pair(int type);

// A stream socket of `domain`: AF_UNIX, or AF_INET for a TCP connection
// over the loopback. Its writer's writes time out after `timeout`, or never
// where that is zero, and are non-blocking where asked.
descriptor_pair make_stream_socket(int domain, timeval timeout, bool nonblocking);

// A TCP connection over the loopback whose buffers hold a few KiB, and
// whose writer gives up, its writes failing with ETIMEDOUT, once its peer
// has taken nothing for `user_timeout_ms` (TCP_USER_TIMEOUT): a peer that
// never reads keeps its window shut that long. On Linux alone: elsewhere
// the pair holds no descriptor.
descriptor_pair make_stalled_tcp_connection(unsigned user_timeout_ms);

} // namespace utf8hex::harness
