#include "program/error_text.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace utf8hex {

namespace {

struct worded_error {
    int code;
    std::string_view text; // cppcheck-suppress unusedStructMember ; read through find_if
};

// The errors of write(2) on files, pipes, terminals, devices and sockets,
// as glibc words them. Codes that a system lacks are left out there; where
// two names share a value (EWOULDBLOCK and EAGAIN on Linux) the first wins.
constexpr std::array write_errors{
    worded_error{EAGAIN, "Resource temporarily unavailable"},
    worded_error{EWOULDBLOCK, "Resource temporarily unavailable"},
    worded_error{EBADF, "Bad file descriptor"},
    worded_error{EDESTADDRREQ, "Destination address required"},
#ifdef EDQUOT
    worded_error{EDQUOT, "Disk quota exceeded"},
#endif
    worded_error{EFAULT, "Bad address"},
    worded_error{EFBIG, "File too large"},
    worded_error{EINTR, "Interrupted system call"},
    worded_error{EINVAL, "Invalid argument"},
    worded_error{EIO, "Input/output error"},
    worded_error{ENOSPC, "No space left on device"},
    worded_error{EPERM, "Operation not permitted"},
    worded_error{EPIPE, "Broken pipe"},
    worded_error{EACCES, "Permission denied"},
    worded_error{ENXIO, "No such device or address"},
    worded_error{ENODEV, "No such device"},
    worded_error{EBUSY, "Device or resource busy"},
    worded_error{ENOMEM, "Cannot allocate memory"},
    worded_error{ENOBUFS, "No buffer space available"},
    worded_error{ECONNRESET, "Connection reset by peer"},
    worded_error{ECONNREFUSED, "Connection refused"},
    worded_error{ENOTCONN, "Transport endpoint is not connected"},
    worded_error{EMSGSIZE, "Message too long"},
    worded_error{EOPNOTSUPP, "Operation not supported"},
    worded_error{ENETDOWN, "Network is down"},
    worded_error{ENETUNREACH, "Network is unreachable"},
    worded_error{ENETRESET, "Network dropped connection on reset"},
    worded_error{ECONNABORTED, "Software caused connection abort"},
#ifdef ESHUTDOWN
    worded_error{ESHUTDOWN, "Cannot send after transport endpoint shutdown"},
#endif
    worded_error{ETIMEDOUT, "Connection timed out"},
    worded_error{EHOSTUNREACH, "No route to host"},
#ifdef EHOSTDOWN
    worded_error{EHOSTDOWN, "Host is down"},
#endif
};

} // namespace

std::string_view error_text(int error) {
    const auto* known = std::find_if(write_errors.begin(), write_errors.end(),
                                     [error](const worded_error& e) { return e.code == error; });
    return known != write_errors.end() ? known->text : std::strerror(error);
}

} // namespace utf8hex
