#pragma once

#include <string_view>

namespace utf8hex {

// Why a write failed, in words: glibc's wording for every errno that a
// write can return, on every system and with every C library, so that each
// build of the tool says the same thing for the same failure; the C
// library's own text for any other code, which lasts only until the next
// call of strerror.
std::string_view error_text(int error);

} // namespace utf8hex
