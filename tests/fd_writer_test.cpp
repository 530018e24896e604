// The writer to a file descriptor, against stand-ins for the system calls
// that give the answers a real descriptor gives only now and then.

#include "harness/memory_sink.hpp"
#include "program/error_text.hpp"
#include "program/fd_writer.hpp"

#include <cerrno>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace utf8hex {
namespace {

// What the stand-ins wrote, and the answers they are yet to give. A write's
// answer is a count of bytes to take (or all, where the script is used up)
// or -errno; a wait's answer is what it found (writable where the script is
// used up).
struct script {
    bool send_timeout;
    std::vector<std::ptrdiff_t> writes;
    std::vector<wait_result> waits;
    std::string written;
    std::size_t write_calls = 0;
    std::size_t wait_calls = 0;
    std::vector<unsigned> pauses;
};
script* current_script = nullptr;

// A writer that spins is stopped here, with an errno that no case expects.
constexpr std::size_t most_calls = 100;

std::ptrdiff_t scripted_write(int /*fd*/, const void* bytes, std::size_t count) {
    script& s = *current_script;
    const std::size_t call = s.write_calls++;
    if (call >= most_calls) {
        errno = ECANCELED;
        return -1;
    }
    const std::ptrdiff_t answer =
        call < s.writes.size() ? s.writes[call] : static_cast<std::ptrdiff_t>(count);
    if (answer < 0) {
        errno = static_cast<int>(-answer);
        return -1;
    }
    const auto taken = std::min(count, static_cast<std::size_t>(answer));
    s.written.append(static_cast<const char*>(bytes), taken);
    return static_cast<std::ptrdiff_t>(taken);
}

bool scripted_has_send_timeout(int /*fd*/) {
    return current_script->send_timeout;
}

wait_result scripted_wait(int /*fd*/) {
    script& s = *current_script;
    const std::size_t call = s.wait_calls++;
    return call < s.waits.size() ? s.waits[call] : wait_result::writable;
}

void scripted_sleep(unsigned milliseconds) {
    current_script->pauses.push_back(milliseconds);
}

const fd_calls scripted_calls{scripted_write, scripted_has_send_timeout, scripted_wait,
                              scripted_sleep};

struct write_case {
    const char* what;
    bool send_timeout;
    std::vector<std::ptrdiff_t> writes;
    std::vector<wait_result> waits;
    int error;           // what write_all returns
    std::size_t written; // how much of the text reached the descriptor
    std::size_t waits_made;
    std::vector<unsigned> pauses;
};

constexpr std::ptrdiff_t eagain = -EAGAIN;
constexpr auto writable = wait_result::writable;
constexpr auto unavailable = wait_result::unavailable;

std::vector<std::ptrdiff_t> eagains(std::size_t count) {
    return std::vector<std::ptrdiff_t>(count, eagain);
}

// Are partial writes resumed, interruptions retried, a full non-blocking
// descriptor waited on however often another writer fills it first, and
// everything else a failure with its reason? Where waits do not help, the
// pauses between tries double up to the longest and start again after
// progress, so that no case spins.
TEST(WriteAll, WritesEverythingOrSaysWhyNot) {
    const std::string text = "41 C3 A9 E2 82 AC\n";
    const std::size_t all = text.size();
    const unsigned ms1 = 1;
    const unsigned ms2 = 2;
    const unsigned ms4 = 4;
    const std::vector<unsigned> growing{
        ms1, ms2, ms4, 8, 16, 32, 64, longest_pause_ms, longest_pause_ms};
    const write_case cases[] = {
        {"one write", false, {}, {}, 0, all, 0, {}},
        {"short writes", false, {3, 1, 5}, {}, 0, all, 0, {}},
        {"interrupted", false, {-EINTR, 4, -EINTR}, {}, 0, all, 0, {}},
        {"takes nothing", false, {0}, {}, ENOSPC, 0, 0, {}},
        {"takes nothing after a part", false, {5, 0}, {}, ENOSPC, 5, 0, {}},
        {"disk full", false, {-ENOSPC}, {}, ENOSPC, 0, 0, {}},
        {"reader gone", false, {7, -EPIPE}, {}, EPIPE, 7, 0, {}},
        {"a send timeout ran out", true, {6, eagain}, {}, EAGAIN, 6, 0, {}},
        {"full, non-blocking", false, {6, eagain, 2, eagain}, {}, 0, all, 2, {}},
        {"a race lost after the wait", false, {6, eagain, eagain}, {}, 0, all, 2, {ms1}},
        {"races lost again and again",
         false,
         {eagain, eagain, eagain, eagain},
         {},
         0,
         all,
         4,
         {ms1, ms2, ms4}},
        {"pauses start again after progress",
         false,
         {eagain, eagain, eagain, 3, eagain, eagain},
         {},
         0,
         all,
         5,
         {ms1, ms2, ms1}},
        {"never takes a byte",
         false,
         eagains(most_calls),
         {},
         ECANCELED,
         0,
         most_calls,
         [&] {
             std::vector<unsigned> pauses = growing;
             pauses.resize(most_calls - 1, longest_pause_ms);
             return pauses;
         }()},
        {"the wait cannot be made",
         false,
         {6, eagain, eagain, eagain},
         {unavailable, unavailable},
         0,
         all,
         3,
         {ms1, ms2}},
        {"the wait is made again after progress",
         false,
         {eagain, 4, eagain},
         {unavailable, writable},
         0,
         all,
         2,
         {ms1}},
        {"wait finds an error", false, {eagain, eagain}, {wait_result::broken}, EIO, 0, 1, {}},
        {"wait finds a hang-up", false, {eagain, eagain}, {wait_result::hung_up}, EPIPE, 0, 1, {}},
        {"wait finds no descriptor",
         false,
         {eagain, eagain},
         {wait_result::no_descriptor},
         EBADF,
         0,
         1,
         {}},
        {"the write after a hang-up says why",
         false,
         {eagain, -EPIPE},
         {wait_result::hung_up},
         EPIPE,
         0,
         1,
         {}},
        {"a broken descriptor that writes after all",
         false,
         {eagain},
         {wait_result::broken},
         0,
         all,
         1,
         {}},
        {"an error after lost races",
         false,
         {eagain, eagain, eagain},
         {writable, wait_result::broken},
         EIO,
         0,
         2,
         {ms1}},
    };
    for (const write_case& c : cases) {
        script s{c.send_timeout, c.writes, c.waits, {}, 0, 0, {}};
        current_script = &s;
        EXPECT_EQ(write_all(1, text, scripted_calls), c.error)
            << c.what << ": " << std::strerror(c.error);
        EXPECT_EQ(s.written, text.substr(0, c.written)) << c.what;
        EXPECT_EQ(s.wait_calls, c.waits_made) << c.what;
        EXPECT_EQ(s.pauses, c.pauses) << c.what;
        current_script = nullptr;
    }
}

struct worded_code {
    int code;
    const char* words;
};

// glibc's words for every errno of Linux, by its number there.
constexpr worded_code glibc_words[] = {
    {1, "Operation not permitted"},
    {2, "No such file or directory"},
    {3, "No such process"},
    {4, "Interrupted system call"},
    {5, "Input/output error"},
    {6, "No such device or address"},
    {7, "Argument list too long"},
    {8, "Exec format error"},
    {9, "Bad file descriptor"},
    {10, "No child processes"},
    {11, "Resource temporarily unavailable"},
    {12, "Cannot allocate memory"},
    {13, "Permission denied"},
    {14, "Bad address"},
    {15, "Block device required"},
    {16, "Device or resource busy"},
    {17, "File exists"},
    {18, "Invalid cross-device link"},
    {19, "No such device"},
    {20, "Not a directory"},
    {21, "Is a directory"},
    {22, "Invalid argument"},
    {23, "Too many open files in system"},
    {24, "Too many open files"},
    {25, "Inappropriate ioctl for device"},
    {26, "Text file busy"},
    {27, "File too large"},
    {28, "No space left on device"},
    {29, "Illegal seek"},
    {30, "Read-only file system"},
    {31, "Too many links"},
    {32, "Broken pipe"},
    {33, "Numerical argument out of domain"},
    {34, "Numerical result out of range"},
    {35, "Resource deadlock avoided"},
    {36, "File name too long"},
    {37, "No locks available"},
    {38, "Function not implemented"},
    {39, "Directory not empty"},
    {40, "Too many levels of symbolic links"},
    {42, "No message of desired type"},
    {43, "Identifier removed"},
    {44, "Channel number out of range"},
    {45, "Level 2 not synchronized"},
    {46, "Level 3 halted"},
    {47, "Level 3 reset"},
    {48, "Link number out of range"},
    {49, "Protocol driver not attached"},
    {50, "No CSI structure available"},
    {51, "Level 2 halted"},
    {52, "Invalid exchange"},
    {53, "Invalid request descriptor"},
    {54, "Exchange full"},
    {55, "No anode"},
    {56, "Invalid request code"},
    {57, "Invalid slot"},
    {59, "Bad font file format"},
    {60, "Device not a stream"},
    {61, "No data available"},
    {62, "Timer expired"},
    {63, "Out of streams resources"},
    {64, "Machine is not on the network"},
    {65, "Package not installed"},
    {66, "Object is remote"},
    {67, "Link has been severed"},
    {68, "Advertise error"},
    {69, "Srmount error"},
    {70, "Communication error on send"},
    {71, "Protocol error"},
    {72, "Multihop attempted"},
    {73, "RFS specific error"},
    {74, "Bad message"},
    {75, "Value too large for defined data type"},
    {76, "Name not unique on network"},
    {77, "File descriptor in bad state"},
    {78, "Remote address changed"},
    {79, "Can not access a needed shared library"},
    {80, "Accessing a corrupted shared library"},
    {81, ".lib section in a.out corrupted"},
    {82, "Attempting to link in too many shared libraries"},
    {83, "Cannot exec a shared library directly"},
    {84, "Invalid or incomplete multibyte or wide character"},
    {85, "Interrupted system call should be restarted"},
    {86, "Streams pipe error"},
    {87, "Too many users"},
    {88, "Socket operation on non-socket"},
    {89, "Destination address required"},
    {90, "Message too long"},
    {91, "Protocol wrong type for socket"},
    {92, "Protocol not available"},
    {93, "Protocol not supported"},
    {94, "Socket type not supported"},
    {95, "Operation not supported"},
    {96, "Protocol family not supported"},
    {97, "Address family not supported by protocol"},
    {98, "Address already in use"},
    {99, "Cannot assign requested address"},
    {100, "Network is down"},
    {101, "Network is unreachable"},
    {102, "Network dropped connection on reset"},
    {103, "Software caused connection abort"},
    {104, "Connection reset by peer"},
    {105, "No buffer space available"},
    {106, "Transport endpoint is already connected"},
    {107, "Transport endpoint is not connected"},
    {108, "Cannot send after transport endpoint shutdown"},
    {109, "Too many references: cannot splice"},
    {110, "Connection timed out"},
    {111, "Connection refused"},
    {112, "Host is down"},
    {113, "No route to host"},
    {114, "Operation already in progress"},
    {115, "Operation now in progress"},
    {116, "Stale file handle"},
    {117, "Structure needs cleaning"},
    {118, "Not a XENIX named type file"},
    {119, "No XENIX semaphores available"},
    {120, "Is a named type file"},
    {121, "Remote I/O error"},
    {122, "Disk quota exceeded"},
    {123, "No medium found"},
    {124, "Wrong medium type"},
    {125, "Operation canceled"},
    {126, "Required key not available"},
    {127, "Key has expired"},
    {128, "Key has been revoked"},
    {129, "Key was rejected by service"},
    {130, "Owner died"},
    {131, "State not recoverable"},
    {132, "Operation not possible due to RF-kill"},
    {133, "Memory page has hardware error"},
};

// Does every build word every Linux errno as glibc does? On a glibc build
// the rows are checked against glibc itself. The numbers are Linux's, as on
// every processor this is built for.
TEST(ErrorText, WordsEveryLinuxErrnoAsGlibcDoes) {
#ifndef __linux__
    GTEST_SKIP() << "the rows are Linux's errno numbers";
#endif
    for (const worded_code& row : glibc_words) {
        EXPECT_EQ(error_text(row.code), row.words) << row.code;
#ifdef __GLIBC__
        EXPECT_STREQ(std::strerror(row.code), row.words) << row.code;
#endif
    }
}

// Is the message one line in the tool's form, with glibc's words for a code
// that has none, as strerror gives them?
TEST(ErrorText, MessageNamesTheToolAndTheReason) {
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {EPIPE, "utf8hex: write error: Broken pipe\n"},
        {9999, "utf8hex: write error: Unknown error 9999\n"},
        {-7, "utf8hex: write error: Unknown error -7\n"},
        {INT_MIN, "utf8hex: write error: Unknown error -2147483648\n"},
    };
    for (const auto& c : cases) {
        const std::string message = harness::collect_output(
            [&](byte_sink& out) { put_error_message(out, "write error", c.code); });
        EXPECT_EQ(message, c.message);
#ifdef __GLIBC__
        if (c.code != EPIPE) {
            EXPECT_EQ(message,
                      std::string("utf8hex: write error: ") + std::strerror(c.code) + "\n");
        }
#endif
    }
}

} // namespace
} // namespace utf8hex
