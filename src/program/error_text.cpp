/*
 * Maps an errno value to its words, with fixed literals first and the C library as fallback.
 */
#include "program/error_text.hpp"

#include <cerrno>
#include <cstring>

namespace utf8hex {

std::string_view error_text(int error) {
    // By name, as the numbers differ from one system to the next.
    switch (error) {
    // EWOULDBLOCK has no label: where it equals EAGAIN, as on Linux, a duplicate case would not
    // compile.
    case EAGAIN:
        return "Resource temporarily unavailable";
    case EBADF:
        return "Bad file descriptor";
    case EFBIG:
        return "File too large";
    case EINVAL:
        return "Invalid argument";
    case EIO:
        return "Input/output error";
    case EMSGSIZE:
        return "Message too long";
    case ENOSPC:
        return "No space left on device";
    case ENOTCONN:
        return "Transport endpoint is not connected";
    case EPIPE:
        return "Broken pipe";
    default:
        // A later strerror call may overwrite this text, so use it before then.
        return std::strerror(error);
    }
}

} // namespace utf8hex
