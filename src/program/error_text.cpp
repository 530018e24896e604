#include "program/error_text.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <numeric>

namespace utf8hex {

namespace {

// Read at compile time only, into `packed` below.
struct worded_error {
    int error;             // cppcheck-suppress unusedStructMember
    std::string_view text; // cppcheck-suppress unusedStructMember
};

// Every errno of Linux, in glibc's words, by name: the numbers differ from
// one system to the next. Codes that a system lacks are left out there;
// where two names share a number (EWOULDBLOCK and EAGAIN on Linux) the
// first wins.
constexpr auto worded_errors = std::to_array<worded_error>({
    {EPERM, "Operation not permitted"},
    {ENOENT, "No such file or directory"},
    {ESRCH, "No such process"},
    {EINTR, "Interrupted system call"},
    {EIO, "Input/output error"},
    {ENXIO, "No such device or address"},
    {E2BIG, "Argument list too long"},
    {ENOEXEC, "Exec format error"},
    {EBADF, "Bad file descriptor"},
    {ECHILD, "No child processes"},
    {EAGAIN, "Resource temporarily unavailable"},
    {ENOMEM, "Cannot allocate memory"},
    {EACCES, "Permission denied"},
    {EFAULT, "Bad address"},
#ifdef ENOTBLK
    {ENOTBLK, "Block device required"},
#endif
    {EBUSY, "Device or resource busy"},
    {EEXIST, "File exists"},
    {EXDEV, "Invalid cross-device link"},
    {ENODEV, "No such device"},
    {ENOTDIR, "Not a directory"},
    {EISDIR, "Is a directory"},
    {EINVAL, "Invalid argument"},
    {ENFILE, "Too many open files in system"},
    {EMFILE, "Too many open files"},
    {ENOTTY, "Inappropriate ioctl for device"},
    {ETXTBSY, "Text file busy"},
    {EFBIG, "File too large"},
    {ENOSPC, "No space left on device"},
    {ESPIPE, "Illegal seek"},
    {EROFS, "Read-only file system"},
    {EMLINK, "Too many links"},
    {EPIPE, "Broken pipe"},
    {EDOM, "Numerical argument out of domain"},
    {ERANGE, "Numerical result out of range"},
    {EDEADLK, "Resource deadlock avoided"},
    {ENAMETOOLONG, "File name too long"},
    {ENOLCK, "No locks available"},
    {ENOSYS, "Function not implemented"},
    {ENOTEMPTY, "Directory not empty"},
    {ELOOP, "Too many levels of symbolic links"},
    {ENOMSG, "No message of desired type"},
    {EIDRM, "Identifier removed"},
#ifdef ECHRNG
    {ECHRNG, "Channel number out of range"},
#endif
#ifdef EL2NSYNC
    {EL2NSYNC, "Level 2 not synchronized"},
#endif
#ifdef EL3HLT
    {EL3HLT, "Level 3 halted"},
#endif
#ifdef EL3RST
    {EL3RST, "Level 3 reset"},
#endif
#ifdef ELNRNG
    {ELNRNG, "Link number out of range"},
#endif
#ifdef EUNATCH
    {EUNATCH, "Protocol driver not attached"},
#endif
#ifdef ENOCSI
    {ENOCSI, "No CSI structure available"},
#endif
#ifdef EL2HLT
    {EL2HLT, "Level 2 halted"},
#endif
#ifdef EBADE
    {EBADE, "Invalid exchange"},
#endif
#ifdef EBADR
    {EBADR, "Invalid request descriptor"},
#endif
#ifdef EXFULL
    {EXFULL, "Exchange full"},
#endif
#ifdef ENOANO
    {ENOANO, "No anode"},
#endif
#ifdef EBADRQC
    {EBADRQC, "Invalid request code"},
#endif
#ifdef EBADSLT
    {EBADSLT, "Invalid slot"},
#endif
#ifdef EBFONT
    {EBFONT, "Bad font file format"},
#endif
    {ENOSTR, "Device not a stream"},
    {ENODATA, "No data available"},
    {ETIME, "Timer expired"},
    {ENOSR, "Out of streams resources"},
#ifdef ENONET
    {ENONET, "Machine is not on the network"},
#endif
#ifdef ENOPKG
    {ENOPKG, "Package not installed"},
#endif
#ifdef EREMOTE
    {EREMOTE, "Object is remote"},
#endif
    {ENOLINK, "Link has been severed"},
#ifdef EADV
    {EADV, "Advertise error"},
#endif
#ifdef ESRMNT
    {ESRMNT, "Srmount error"},
#endif
#ifdef ECOMM
    {ECOMM, "Communication error on send"},
#endif
    {EPROTO, "Protocol error"},
#ifdef EMULTIHOP
    {EMULTIHOP, "Multihop attempted"},
#endif
#ifdef EDOTDOT
    {EDOTDOT, "RFS specific error"},
#endif
    {EBADMSG, "Bad message"},
    {EOVERFLOW, "Value too large for defined data type"},
#ifdef ENOTUNIQ
    {ENOTUNIQ, "Name not unique on network"},
#endif
#ifdef EBADFD
    {EBADFD, "File descriptor in bad state"},
#endif
#ifdef EREMCHG
    {EREMCHG, "Remote address changed"},
#endif
#ifdef ELIBACC
    {ELIBACC, "Can not access a needed shared library"},
#endif
#ifdef ELIBBAD
    {ELIBBAD, "Accessing a corrupted shared library"},
#endif
#ifdef ELIBSCN
    {ELIBSCN, ".lib section in a.out corrupted"},
#endif
#ifdef ELIBMAX
    {ELIBMAX, "Attempting to link in too many shared libraries"},
#endif
#ifdef ELIBEXEC
    {ELIBEXEC, "Cannot exec a shared library directly"},
#endif
    {EILSEQ, "Invalid or incomplete multibyte or wide character"},
#ifdef ERESTART
    {ERESTART, "Interrupted system call should be restarted"},
#endif
#ifdef ESTRPIPE
    {ESTRPIPE, "Streams pipe error"},
#endif
#ifdef EUSERS
    {EUSERS, "Too many users"},
#endif
    {ENOTSOCK, "Socket operation on non-socket"},
    {EDESTADDRREQ, "Destination address required"},
    {EMSGSIZE, "Message too long"},
    {EPROTOTYPE, "Protocol wrong type for socket"},
    {ENOPROTOOPT, "Protocol not available"},
    {EPROTONOSUPPORT, "Protocol not supported"},
#ifdef ESOCKTNOSUPPORT
    {ESOCKTNOSUPPORT, "Socket type not supported"},
#endif
    {EOPNOTSUPP, "Operation not supported"},
#ifdef EPFNOSUPPORT
    {EPFNOSUPPORT, "Protocol family not supported"},
#endif
    {EAFNOSUPPORT, "Address family not supported by protocol"},
    {EADDRINUSE, "Address already in use"},
    {EADDRNOTAVAIL, "Cannot assign requested address"},
    {ENETDOWN, "Network is down"},
    {ENETUNREACH, "Network is unreachable"},
    {ENETRESET, "Network dropped connection on reset"},
    {ECONNABORTED, "Software caused connection abort"},
    {ECONNRESET, "Connection reset by peer"},
    {ENOBUFS, "No buffer space available"},
    {EISCONN, "Transport endpoint is already connected"},
    {ENOTCONN, "Transport endpoint is not connected"},
#ifdef ESHUTDOWN
    {ESHUTDOWN, "Cannot send after transport endpoint shutdown"},
#endif
#ifdef ETOOMANYREFS
    {ETOOMANYREFS, "Too many references: cannot splice"},
#endif
    {ETIMEDOUT, "Connection timed out"},
    {ECONNREFUSED, "Connection refused"},
#ifdef EHOSTDOWN
    {EHOSTDOWN, "Host is down"},
#endif
    {EHOSTUNREACH, "No route to host"},
    {EALREADY, "Operation already in progress"},
    {EINPROGRESS, "Operation now in progress"},
#ifdef ESTALE
    {ESTALE, "Stale file handle"},
#endif
#ifdef EUCLEAN
    {EUCLEAN, "Structure needs cleaning"},
#endif
#ifdef ENOTNAM
    {ENOTNAM, "Not a XENIX named type file"},
#endif
#ifdef ENAVAIL
    {ENAVAIL, "No XENIX semaphores available"},
#endif
#ifdef EISNAM
    {EISNAM, "Is a named type file"},
#endif
#ifdef EREMOTEIO
    {EREMOTEIO, "Remote I/O error"},
#endif
#ifdef EDQUOT
    {EDQUOT, "Disk quota exceeded"},
#endif
#ifdef ENOMEDIUM
    {ENOMEDIUM, "No medium found"},
#endif
#ifdef EMEDIUMTYPE
    {EMEDIUMTYPE, "Wrong medium type"},
#endif
    {ECANCELED, "Operation canceled"},
#ifdef ENOKEY
    {ENOKEY, "Required key not available"},
#endif
#ifdef EKEYEXPIRED
    {EKEYEXPIRED, "Key has expired"},
#endif
#ifdef EKEYREVOKED
    {EKEYREVOKED, "Key has been revoked"},
#endif
#ifdef EKEYREJECTED
    {EKEYREJECTED, "Key was rejected by service"},
#endif
    {EOWNERDEAD, "Owner died"},
    {ENOTRECOVERABLE, "State not recoverable"},
#ifdef ERFKILL
    {ERFKILL, "Operation not possible due to RF-kill"},
#endif
#ifdef EHWPOISON
    {EHWPOISON, "Memory page has hardware error"},
#endif
    // Second names, which are codes of their own on some systems.
    {EWOULDBLOCK, "Resource temporarily unavailable"},
    {ENOTSUP, "Operation not supported"},
#ifdef EDEADLOCK
    {EDEADLOCK, "Resource deadlock avoided"},
#endif
});

// The same words packed for the program, one after another, with where
// each error's words start and end: 4 KB where the table above would take
// 6, in a program of 40. Only the packed form is in the program.
struct packed_words {
    std::array<int, worded_errors.size()> errors;
    std::array<std::uint16_t, worded_errors.size() + 1> offsets;
    std::array<char, std::accumulate(worded_errors.begin(), worded_errors.end(), std::size_t{0},
                                     [](std::size_t size, const worded_error& e) {
                                         return size + e.text.size();
                                     })>
        chars;
};

constexpr packed_words packed = [] {
    packed_words words{};
    std::size_t used = 0;
    // Each entry's words end where the next one's start, the last's too.
    for (std::size_t i = 0; i != worded_errors.size(); ++i) {
        words.errors[i] = worded_errors[i].error;
        for (const char c : worded_errors[i].text) {
            words.chars[used++] = c;
        }
        words.offsets[i + 1] = static_cast<std::uint16_t>(used);
    }
    return words;
}();

// The decimal digits of `number`, with its sign.
void put_decimal(byte_sink& out, int number) {
    std::array<char, 12> digits{};
    std::size_t begin = digits.size();
    const bool negative = number < 0;
    // Through unsigned, so that the most negative int has its digits too.
    auto rest = negative ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    do {
        digits[--begin] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (negative) {
        digits[--begin] = '-';
    }
    put_bytes(out, {&digits[begin], digits.size() - begin});
}

} // namespace

std::string_view error_text(int error) {
    const auto* known = std::find(packed.errors.begin(), packed.errors.end(), error);
    if (known == packed.errors.end()) {
        return {};
    }
    const auto i = static_cast<std::size_t>(known - packed.errors.begin());
    return {&packed.chars[packed.offsets[i]],
            std::size_t{packed.offsets[i + 1]} - packed.offsets[i]};
}

void put_error_message(byte_sink& out, std::string_view what, int error) {
    put_bytes(out, "utf8hex: ");
    put_bytes(out, what);
    put_bytes(out, ": ");
    if (const std::string_view text = error_text(error); !text.empty()) {
        put_bytes(out, text);
    } else {
        put_bytes(out, "Unknown error ");
        put_decimal(out, error);
    }
    put_bytes(out, "\n");
}

void report_error(std::string_view what, int error, const fd_calls& calls) {
    // Buffered, so that the message goes out in a single write.
    std::array<char, 256> message_buffer{};
    fd_output standard_error{standard_error_fd, 0, &calls};
    byte_sink message = fd_sink(message_buffer, standard_error);
    put_error_message(message, what, error);
    flush_sink(message);
}

} // namespace utf8hex
