// The entry point of WASI, for a WebAssembly runtime: node's, wasmtime, or
// a browser's through the page's host. The arguments arrive as UTF-8 bytes.
//
// A runtime may make its host's descriptors non-blocking without saying so,
// as node does to its pipes. So EAGAIN here is always a full descriptor,
// which is waited on, and never a send timeout. A WASI program's owner
// cannot set one, and a runtime does not show its host's.

#include "program/posix_calls.hpp"
#include "program/process.hpp"

namespace {

int no_send_timeout(int /*fd*/) {
    return utf8hex::no_time_limit;
}

// A clock counts only for a send timeout, so any will do here, and the
// page's host of the module's calls has none to give.
long long no_clock_ms() {
    return 0;
}

// The POSIX calls, but for the send timeout and its clock.
constexpr utf8hex::fd_calls wasi_calls{
    .write = utf8hex::posix::write_fd,
    .send_timeout_ms = no_send_timeout,
    .wait_until_writable = utf8hex::posix::wait_until_writable,
    .sleep_for = utf8hex::posix::sleep_for,
    .clock_ms = no_clock_ms,
};

} // namespace

int main(int argc, char* argv[]) {
    return utf8hex::run_process(argc, argv, wasi_calls);
}
