// The words of the errors that POSIX systems name and Windows' C runtime
// does not, on Linux, macOS, the BSDs and WASI; the C library's for the
// rest.

#include "program/error_text.hpp"

#include <cerrno>
#include <cstring>

namespace utf8hex {

std::string_view system_error_text(int error) {
    if (error == EDQUOT) {
        return "Disk quota exceeded"; // a full quota, which musl words otherwise
    }
    return std::strerror(error);
}

} // namespace utf8hex
