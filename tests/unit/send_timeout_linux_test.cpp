// The send timeout of a socket as Linux gives it, in both of its forms,
// against what the socket's owner set: Linux's alone, as the file it
// tests is.

#include "harness/system/descriptor_pair.hpp"
#include "program/fd_writer.hpp"
#include "program/posix_calls.hpp"
#include "program/send_timeout_linux.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>

namespace utf8hex {
namespace {

// Is a socket's send timeout read as its owner set it, and one that it
// has not set, or a descriptor that is no socket, as no limit? The times
// are whole ticks of the kernel's clock, which it keeps exactly. Linux is
// asked in both its forms: the first is asked where the kernel answers
// the other in another size, as qemu-arm does, and here gives the same.
TEST(SendTimeoutMs, ReadsWhatTheSocketsOwnerSet) {
    struct timeout_row {
        timeval set;
        int milliseconds;
    };
    const auto rows = std::to_array<timeout_row>({
        {{0, 0}, no_time_limit},
        {{0, 200'000}, 200},
        {{2, 500'000}, 2500},
    });
    for (const timeout_row& row : rows) {
        const harness::descriptor_pair made = harness::make_stream_socket(AF_UNIX, row.set, false);
        ASSERT_GE(made.writer(), 0) << std::strerror(errno);
        EXPECT_EQ(posix::send_timeout_ms(made.writer()), row.milliseconds) << row.milliseconds;
        EXPECT_EQ(posix::first_form_send_timeout_ms(made.writer()), row.milliseconds)
            << row.milliseconds;
    }
    const harness::descriptor_pair pipe = harness::make_pipe();
    ASSERT_GE(pipe.writer(), 0) << std::strerror(errno);
    EXPECT_EQ(posix::send_timeout_ms(pipe.writer()), no_time_limit);
    EXPECT_EQ(posix::first_form_send_timeout_ms(pipe.writer()), no_time_limit);
}

} // namespace
} // namespace utf8hex
