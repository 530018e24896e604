// The entry point of POSIX systems: Linux, macOS and the BSDs. The
// arguments arrive as bytes, UTF-8 where the user's locale is, and go to
// the tool as they are.

#include "program/posix_calls.hpp"
#include "program/process.hpp"

namespace {

constexpr utf8hex::fd_calls posix_calls{
    .write = utf8hex::posix::write_fd,
    .send_timeout_ms = utf8hex::posix::send_timeout_ms,
    .wait_until_writable = utf8hex::posix::wait_until_writable,
    .sleep_for = utf8hex::posix::sleep_for,
    .clock_ms = utf8hex::posix::clock_ms,
};

} // namespace

int main(int argc, char* argv[]) {
    return utf8hex::run_process(argc, argv, posix_calls);
}
