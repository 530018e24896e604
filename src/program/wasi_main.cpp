// The entry point of WASI, for a WebAssembly runtime: node's, wasmtime, or a
// browser's through a shim. The arguments arrive as UTF-8 bytes.
//
// A runtime may make its host's descriptors non-blocking without saying so:
// node does so to its pipes. So EAGAIN is always a full descriptor here,
// waited on, and never a send timeout: a WASI program's owner cannot set
// one, and a runtime does not show its host's.

#include "program/posix_calls.hpp"
#include "program/process.hpp"

#include <span>

namespace {

int no_send_timeout(int /*fd*/) {
    return utf8hex::no_time_limit;
}

constexpr utf8hex::fd_calls wasi_calls{utf8hex::posix::write_fd, no_send_timeout,
                                       utf8hex::posix::wait_until_writable,
                                       utf8hex::posix::sleep_for};

} // namespace

int main(int argc, char* argv[]) {
    return utf8hex::run_process(std::span<const char* const>(argv, static_cast<std::size_t>(argc)),
                                wasi_calls);
}
