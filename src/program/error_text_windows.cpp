// The words of the C runtime on Windows for the errors that the table does
// not hold. mingw-w64 names no EDQUOT, which no write gives there.

#include "program/error_text.hpp"

#include <cstring>

namespace utf8hex {

std::string_view system_error_text(int error) {
    return std::strerror(error);
}

} // namespace utf8hex
