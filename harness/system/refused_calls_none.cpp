// The tests' seccomp filters where the harness is built without libseccomp:
// a cross build's, for a processor whose libseccomp this machine lacks, or
// a system with no seccomp at all. No filter is made, and the tests that
// need one skip.

#include "harness/system/refused_calls.hpp"

#include <cerrno>

namespace utf8hex::harness {

call_filter make_call_filter(refused_calls refused, int stdout_write_error) {
    return {{}, refused == refused_calls::none && stdout_write_error == 0 ? 0 : ENOSYS};
}

int install_call_filter(const call_filter& filter) {
    return filter.error;
}

} // namespace utf8hex::harness
