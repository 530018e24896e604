// Reading a test's shared output on a thread of its own, at the pace the
// test asks for.

#include "harness/system/output_reader.hpp"

#include "output/byte_sink.hpp"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace utf8hex::harness {

output_reader::output_reader(int fd, std::size_t expected, read_pace pace)
    : fd_(fd), pause_(pace.pause), chunk_(pace.chunk) {
    // Space for one more write of the program's, so that a test sees what
    // goes beyond the bytes it expected.
    arrived_.reserve(expected + output_buffer_size);
    thread_ = std::thread([this] { read_all(); });
}

output_reader::~output_reader() {
    abandoned_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

const std::string& output_reader::finish() {
    if (thread_.joinable()) {
        thread_.join();
    }
    return arrived_;
}

void output_reader::read_all() {
    while (!abandoned_) {
        pollfd readable{fd_, POLLIN, 0};
        // The 100 ms limit brings the loop back to check abandoned_ even when nothing arrives.
        if (poll(&readable, 1, 100) <= 0) {
            continue;
        }
        const ssize_t n = read(fd_, chunk_.data(), chunk_.size());
        if (n == 0 || (n < 0 && errno != EINTR)) {
            return;
        }
        for (ssize_t i = 0; i < n; ++i) {
            const char byte = chunk_[static_cast<std::size_t>(i)];
            // Bytes past the reserved space are read but dropped, since growing the string would
            // allocate.
            if (byte != others_byte && arrived_.size() < arrived_.capacity()) {
                arrived_ += byte;
            }
        }
        if (pause_.count() != 0) {
            std::this_thread::sleep_for(pause_);
        }
    }
}

} // namespace utf8hex::harness
