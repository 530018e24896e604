// The send timeout of a socket in Linux's first form, which the Linux
// send_timeout_ms asks for where the kernel answers the 64-bit form in
// another size.

#pragma once

namespace utf8hex::posix {

// SO_SNDTIMEO in its first form, two longs, in milliseconds, or
// no_time_limit: for anything but a socket, or an answer of another size.
int first_form_send_timeout_ms(int fd);

} // namespace utf8hex::posix
