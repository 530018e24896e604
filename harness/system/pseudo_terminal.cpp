// Opening a pseudo-terminal for the tests of a terminal as standard output.

#include "harness/system/pseudo_terminal.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace utf8hex::harness {

pseudo_terminal open_pseudo_terminal(int terminal_flags, unsigned short rows,
                                     unsigned short columns) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        return {-1, -1};
    }
    // Only the test holds it, so that its close is the terminal's end: a
    // program the test starts must not keep a copy.
    if (fcntl(master, F_SETFD, FD_CLOEXEC) != 0) {
        close(master);
        return {-1, -1};
    }
    const winsize size{rows, columns, 0, 0};
    const bool sized = rows == 0 || columns == 0 || ioctl(master, TIOCSWINSZ, &size) == 0;
    const char* name =
        sized && grantpt(master) == 0 && unlockpt(master) == 0 ? ptsname(master) : nullptr;
    const int terminal = name != nullptr ? open(name, terminal_flags | O_NOCTTY) : -1;
    if (terminal < 0) {
        close(master);
        return {-1, -1};
    }
    return {master, terminal};
}

} // namespace utf8hex::harness
