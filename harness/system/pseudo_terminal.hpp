// Pseudo-terminals, for the tests of a terminal as standard output.

#pragma once

namespace utf8hex::harness {

// A pseudo-terminal: the side a terminal emulator holds, and the side a
// program is given as its terminal, opened with `terminal_flags` (O_WRONLY
// or O_RDWR; never as the test's controlling terminal). The test closes
// both. Each is -1 where it could not be made.
struct pseudo_terminal {
    int master;
    int terminal;
};

// A new one, `rows` by `columns` where both are given, else the system's size.
pseudo_terminal open_pseudo_terminal(int terminal_flags, unsigned short rows = 0,
                                     unsigned short columns = 0);

} // namespace utf8hex::harness
