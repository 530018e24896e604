// The entry point of POSIX systems: Linux, macOS and the BSDs. The
// arguments arrive as bytes, UTF-8 where the user's locale is, and go to
// the tool as they are.

#include "program/posix_calls.hpp"
#include "program/process.hpp"

#include <span>

namespace {

constexpr utf8hex::fd_calls posix_calls{utf8hex::posix::write_fd, utf8hex::posix::is_nonblocking,
                                        utf8hex::posix::wait_until_writable,
                                        utf8hex::posix::sleep_for};

} // namespace

int main(int argc, char* argv[]) {
    return utf8hex::run_process(std::span<const char* const>(argv, static_cast<std::size_t>(argc)),
                                posix_calls);
}
