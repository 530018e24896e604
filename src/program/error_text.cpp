// The words of the errors that a write meets, as glibc words them.

#include "program/error_text.hpp"

#include <cerrno>

namespace utf8hex {

std::string_view error_text(int error) {
    // By name, as the numbers differ from one system to the next.
    switch (error) {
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
    // A network socket's, which musl words otherwise.
    case ETIMEDOUT:
        return "Connection timed out";
    case ENETUNREACH:
        return "Network is unreachable";
    case EHOSTUNREACH:
        return "No route to host";
    default:
        return system_error_text(error);
    }
}

} // namespace utf8hex
