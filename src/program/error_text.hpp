// The words of an error, the same on every system.

#pragma once

#include <string_view>

namespace utf8hex {

// Why a write failed, in words. The errors that the writer meets in the
// tests are worded as glibc words them, on every system and with every C
// library, so that every build says the same for the same failure. Any
// other error is worded by the C library.
std::string_view error_text(int error);

// The words of an error that only some systems name, as glibc words it,
// or else the C library's: in error_text_posix.cpp, or
// error_text_windows.cpp for Windows, whose C runtime names fewer.
std::string_view system_error_text(int error);

} // namespace utf8hex
