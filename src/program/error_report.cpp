// The message of a failed write, and its one write to standard error.

#include "program/error_report.hpp"

#include "program/error_text.hpp"

#include <array>

namespace utf8hex {

void put_error_message(byte_sink& out, std::string_view what, int error) {
    put_bytes(out, "utf8hex: ");
    put_bytes(out, what);
    put_bytes(out, ": ");
    put_bytes(out, error_text(error));
    put_bytes(out, "\n");
}

void report_error(std::string_view what, int error, const fd_calls& calls) {
    // Buffered, so that the message goes out in one write.
    std::array<char, 256> message_buffer{};
    // Must outlive the sink, which keeps a pointer to it.
    fd_output standard_error{standard_error_fd, 0, &calls};
    byte_sink message = fd_sink(message_buffer, standard_error);
    put_error_message(message, what, error);
    // A message of up to 256 bytes leaves only here, as no destructor flushes.
    flush_sink(message);
}

} // namespace utf8hex
