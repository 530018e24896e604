// A socket as standard output: every byte of a long line arrives through
// one that fills at each write, in writes of the program's buffer.

#include "harness/long_run.hpp"
#include "harness/system/descriptor_pair.hpp"
#include "harness/system/output_reader.hpp"
#include "harness/system/run_program.hpp"
#include "harness/system/whole_output.hpp"

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <vector>

namespace utf8hex::harness {
namespace {

// A non-blocking socket on standard output.
struct socket_case {
    const char* name;
    int domain;
    timeval timeout; // SO_SNDTIMEO, none where 0
};

void PrintTo(const socket_case& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<socket_case> socket_cases{
    {"UnixWithSendTimeout", AF_UNIX, {30, 0}},
    {"TcpWithSendTimeout", AF_INET, {30, 0}},
    {"UnixWithoutSendTimeout", AF_UNIX, {0, 0}},
};

class NonBlockingSocket : public ::testing::TestWithParam<socket_case> {};

// Does every byte arrive through a non-blocking socket whose peer reads
// steadily, with a send timeout (of 30 s) or without, over a unix socket
// and over TCP? Each write fills the socket, and the timeout never runs
// out.
TEST_P(NonBlockingSocket, EveryByteArrives) {
    const socket_case& c = GetParam();
    const long_run run;
    descriptor_pair made = make_stream_socket(c.domain, c.timeout, true);
    ASSERT_GE(made.reader(), 0) << std::strerror(errno);
    output_reader reader(made.reader(), run.line.size(),
                         read_pace{4096, std::chrono::microseconds(1000)});
    const program_result got =
        run_utf8hex(run.args, {.target = stdout_target::given, .stdout_fd = made.writer()});
    made.close_writer(); // the reader then sees the end
    expect_arrived_whole(got, reader.finish(), run.line);
}

INSTANTIATE_TEST_SUITE_P(StandardOutput, NonBlockingSocket, ::testing::ValuesIn(socket_cases),
                         [](const auto& row) { return std::string(row.param.name); });

// Does a long line go out in writes of 64 KiB, the program's buffer, and
// one for the rest, rather than in many small ones? Each write is one
// record of a sequenced-packet socket, which the test reads as it comes.
// The size is the documents' figure, written here rather than taken from
// the program's constant, so that a change to either is seen.
TEST(StandardOutput, GoesOutIn64KiBWrites) {
    constexpr std::size_t one_write = std::size_t{64} * 1024;
    const long_run run;
    descriptor_pair made = make_socket_pair(SOCK_SEQPACKET);
    ASSERT_GE(made.writer(), 0) << std::strerror(errno);
    std::vector<std::string> records;
    std::thread reader([&records, peer = made.reader()] {
        std::vector<char> record(std::size_t{1} << 20);
        ssize_t got = 0;
        while ((got = recv(peer, record.data(), record.size(), 0)) > 0) {
            records.emplace_back(record.data(), static_cast<std::size_t>(got));
        }
    });
    const program_result got =
        run_utf8hex(run.args, {.target = stdout_target::given, .stdout_fd = made.writer()});
    made.close_writer(); // the reader's end then sees the end, with the program gone
    reader.join();
    ASSERT_GT(records.size(), 1U);
    std::string arrived;
    for (std::size_t i = 0; i != records.size(); ++i) {
        const bool last = i + 1 == records.size();
        EXPECT_EQ(records[i].size(), last ? run.line.size() % one_write : one_write)
            << "write " << i;
        arrived += records[i];
    }
    EXPECT_TRUE(arrived_whole(got, arrived, run.line));
}

} // namespace
} // namespace utf8hex::harness
