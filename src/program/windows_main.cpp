// The entry point and the system calls of Windows. Windows holds the
// command line as UTF-16, and a console's text too. The tool converts the
// one to UTF-8 and what it writes to a console to UTF-16 itself. So it
// reads what was typed, and shows what it writes, whatever the code page.

#include "program/fd_writer.hpp"
#include "program/process.hpp"
#include "program/utf16_arguments.hpp"
#include "program/utf16_console.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <io.h>
#include <span>
#include <string_view>
#include <windows.h>

namespace {

// The C runtime makes its narrow argv in the ANSI code page, with "best
// fit" stand-ins: a full-width 4 would arrive as the digit 4. So the tool
// takes the wide arguments and converts them to UTF-8 itself, as the pure
// layers get them on every other system.
//
// A command line holds at most 32,767 units, and wine, like Windows,
// starts no program with a longer one. The C runtime expands no wildcards,
// so it makes no more arguments than units. So these arrays, of three
// bytes and a NUL for each unit, are always as large as utf8_arguments
// asks.
constexpr std::size_t most_units = 32768;
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<char, most_units*(utf8hex::utf8_bytes_per_unit + 1)> argument_bytes;
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<const char*, most_units> argument_pointers;

// What each standard descriptor has of a character that a write cut.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<utf8hex::partial_character, 3> cut_characters;

// A console would show UTF-8 bytes in its own code page, so it is written
// UTF-16, with its own call. The line end is "\r\n", as the C runtime
// writes it.
std::ptrdiff_t write_console(HANDLE console, int fd, std::string_view bytes) {
    std::array<wchar_t, 4096> unit_buffer{};
    utf8hex::partial_character& cut = cut_characters[static_cast<std::size_t>(fd) % 3];
    const utf8hex::converted_text converted =
        utf8hex::utf16_of_utf8(cut, bytes, std::span<wchar_t>(unit_buffer));
    const wchar_t* unit_at = unit_buffer.data();
    auto units_left = static_cast<DWORD>(converted.units_written);
    while (units_left != 0) {
        DWORD units_taken = 0;
        if (WriteConsoleW(console, unit_at, units_left, &units_taken, nullptr) == 0 ||
            units_taken == 0) {
            errno = EIO;
            return -1;
        }
        unit_at += units_taken;
        units_left -= units_taken;
    }
    return static_cast<std::ptrdiff_t>(converted.bytes_read);
}

bool is_reader_gone(unsigned long system_error) {
    return system_error == ERROR_PIPE_NOT_CONNECTED || system_error == ERROR_NO_DATA ||
           system_error == ERROR_BROKEN_PIPE;
}

// Files and pipes get the bytes, through the C runtime's text mode.
std::ptrdiff_t write_file(int fd, std::string_view bytes) {
    // The next call writes what is left, as after a short write.
    const int bytes_taken = ::_write(
        fd, bytes.data(), static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX)));
    // The runtime says EINVAL for a pipe whose reader has gone ("no process
    // is on the other end", "the pipe is being closed"). That is a broken
    // pipe, as everywhere else.
    if (bytes_taken < 0 && is_reader_gone(_doserrno)) {
        errno = EPIPE;
    }
    return bytes_taken;
}

std::ptrdiff_t write_fd(int fd, const void* bytes, std::size_t count) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the runtime's handle is an intptr_t
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    const std::string_view text(static_cast<const char*>(bytes), count);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0) {
        return write_console(handle, fd, text);
    }
    return write_file(fd, text);
}

// The C runtime's descriptors are never non-blocking, and have no send
// timeout. So the writer never waits. If it did, it would pause instead.
int send_timeout_ms(int /*fd*/) {
    return utf8hex::no_time_limit;
}

utf8hex::wait_result wait_until_writable(int /*fd*/, int /*timeout_ms*/) {
    return utf8hex::wait_result::unavailable;
}

int sleep_for(unsigned milliseconds) {
    Sleep(milliseconds);
    return 0;
}

long long clock_ms() {
    return static_cast<long long>(GetTickCount64());
}

constexpr utf8hex::fd_calls windows_calls{write_fd, send_timeout_ms, wait_until_writable, sleep_for,
                                          clock_ms};

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    const std::span<const wchar_t* const> wide(argv, static_cast<std::size_t>(argc));
    return utf8hex::run_process(utf8hex::utf8_arguments(wide, argument_bytes, argument_pointers),
                                windows_calls);
}
