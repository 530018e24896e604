// The table of command lines against the Windows program, run under wine:
// the same table as the program tests, with the Windows forms of two
// things. Standard output is in text mode there, so every "\n" arrives as
// "\r\n", and the usage text shows the name the C runtime hands the
// program, which under wine is the Windows path of the .exe.
//
// Run with UTF8HEX_WINDOWS_PROGRAM naming utf8hex.exe; without it every
// test is skipped.

#include "harness/command_table.hpp"
#include "harness/iconv_utf8.hpp"
#include "harness/run_program.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace utf8hex::testing {
namespace {

std::string windows_program() {
    const char* path = std::getenv("UTF8HEX_WINDOWS_PROGRAM");
    return path != nullptr ? path : "";
}

// How wine names a file of the Unix file system: drive Z: is its root.
std::string wine_path(const std::string& unix_path) {
    std::string path = "Z:" + unix_path;
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return path;
}

std::string crlf(const std::string& text) {
    std::string converted;
    for (const char c : text) {
        converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return converted;
}

// Runs the Windows program under wine with `args` after its name.
program_result run_windows(const std::vector<std::string>& args, const run_options& options = {}) {
    std::vector<std::string> argv{"wine", windows_program()};
    argv.insert(argv.end(), args.begin(), args.end());
    setenv("WINEDEBUG", "-all", 1);
    // wine reads the Unix arguments in the locale's character set and hands
    // the program their UTF-16 form, as Windows holds a command line.
    setenv("LC_ALL", "C.UTF-8", 1);
    return run_program(WINE_PATH, argv, options);
}

class WindowsCommand : public ::testing::TestWithParam<command_case> {
protected:
    void SetUp() override {
        if (windows_program().empty()) {
            GTEST_SKIP() << "UTF8HEX_WINDOWS_PROGRAM names no Windows program";
        }
    }
};

TEST_P(WindowsCommand, PrintsExactlyItsLine) {
    const command_case& c = GetParam();
    std::string expected = c.out;
    if (expected == usage_for("utf8hex")) {
        char* absolute = realpath(windows_program().c_str(), nullptr);
        ASSERT_NE(absolute, nullptr);
        expected = usage_for(wine_path(absolute));
        std::free(absolute);
    }
    const program_result got = run_windows(c.args);
    EXPECT_EQ(got.out, crlf(expected));
    EXPECT_EQ(got.exit_status, c.status);
    EXPECT_EQ(got.err, "");
}

INSTANTIATE_TEST_SUITE_P(Dispatch, WindowsCommand, ::testing::ValuesIn(dispatch_cases),
                         named_case());
INSTANTIATE_TEST_SUITE_P(Compress, WindowsCommand, ::testing::ValuesIn(compress_cases),
                         named_case());
INSTANTIATE_TEST_SUITE_P(Expand, WindowsCommand, ::testing::ValuesIn(expand_cases), named_case());

// Characters that Windows' ANSI conversion makes into digits, letters,
// blanks and signs: full-width forms, other spaces and dashes, and letters
// whose "best fit" is an ASCII letter. Read as the UTF-8 they are, none of
// them is any of those.
const std::vector<std::vector<std::string>> look_alike_cases{
    {"-c", "４１", "\u300041", "ａ", "０ｘ４１", "41"},
    {"-e", "−100", "ā", "∞", "α", "┌100", "41"},
    {"-e", "\u2000100", "\u2006100", "\u2010100", "\u2011100", "\u2212100", "\uFF0B41"},
    {"-c", "Ａ", "Ｆ", "ｆ", "０", "９", "ß", "é", "\u00A041", "\u00AD41"},
    {"-e", "Ｃ３", "Ａ９", "ＥＦ", "ｘ", "Ｘ"},
};

// Does the Windows program give the Linux build's answer, byte for byte but
// the line end, for arguments that are not ASCII?
TEST_F(WindowsCommand, ReadsLookAlikesAsTheyWereTyped) {
    for (const std::vector<std::string>& args : look_alike_cases) {
        const program_result linux_run = run_utf8hex(args);
        const program_result got = run_windows(args);
        EXPECT_EQ(got.out, crlf(linux_run.out)) << args[1];
        EXPECT_EQ(got.exit_status, linux_run.exit_status) << args[1];
    }
}

// Does every character from U+0080 to U+FFFF, each before the digits 100,
// read as no number, as on Linux? The command lines are cut well below
// Windows' 32,767 characters.
TEST_F(WindowsCommand, NoCharacterBeyondAsciiReadsAsPartOfANumber) {
    std::vector<std::string> args{"-e"};
    std::size_t length = 0;
    const auto run_batch = [&] {
        const program_result linux_run = run_utf8hex(args);
        const program_result got = run_windows(args);
        EXPECT_EQ(got.out, crlf(linux_run.out)) << "from " << args[1];
        args.resize(1);
        length = 0;
    };
    harness::iconv_utf8 oracle;
    ASSERT_TRUE(oracle.ready());
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue; // no UTF-8 form to pass through wine
        }
        args.push_back(oracle.bytes(c).value() + "100");
        length += 5;
        if (length > 25000) {
            run_batch();
        }
    }
    run_batch();
}

// Does the usage text show argument 0 in UTF-8, as the user typed it?
TEST_F(WindowsCommand, UsageShowsTheNameInUtf8) {
    char directory[] = "/tmp/utf8hex-windows-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string program = std::string(directory) + "/ütf8hëx.exe";
    ASSERT_EQ(std::system(("cp '" + windows_program() + "' '" + program + "'").c_str()), 0);
    std::vector<std::string> argv{"wine", program};
    const program_result got = run_program(WINE_PATH, argv);
    EXPECT_EQ(got.out, crlf(usage_for(wine_path(program))));
    EXPECT_EQ(got.exit_status, 1);
    std::remove(program.c_str());
    rmdir(directory);
}

// Is output that cannot be written a failure there too, said on standard
// error in the Linux program's words? A pipe whose reader has gone has no
// SIGPIPE on Windows: it is a write error there.
TEST_F(WindowsCommand, WriteErrorsFailTheRunInTheSameWords) {
    const struct {
        stdout_target target;
        bool ignore_sigpipe;
    } cases[] = {
        {stdout_target::dev_full, false},
        {stdout_target::closed, false},
        {stdout_target::reader_gone, true},
    };
    for (const auto& c : cases) {
        if (c.target == stdout_target::dev_full && !have_dev_full()) {
            continue;
        }
        const run_options options{.target = c.target, .ignore_sigpipe = c.ignore_sigpipe};
        const program_result linux_run = run_utf8hex({"-c", "41"}, options);
        const program_result got = run_windows({"-c", "41"}, options);
        EXPECT_EQ(got.exit_status, 1) << linux_run.err;
        EXPECT_TRUE(linux_run.err.starts_with("utf8hex: write error: ")) << linux_run.err;
        EXPECT_EQ(got.err, crlf(linux_run.err));
    }
}

// What a program shows on a terminal that wine makes its console: the text
// without the escape sequences of wine's console and without the carriage
// returns that it and the terminal add.
std::string shown_text(const std::string& terminal_output) {
    std::string text;
    for (std::size_t i = 0; i < terminal_output.size(); ++i) {
        const char c = terminal_output[i];
        if (c == '\x1b' && i + 1 < terminal_output.size() && terminal_output[i + 1] == '[') {
            i += 2;
            while (i < terminal_output.size() &&
                   (terminal_output[i] < '@' || terminal_output[i] > '~')) {
                ++i;
            }
        } else if (c != '\r') {
            text += c;
        }
    }
    return text;
}

// Runs the Windows program under wine with a terminal on standard output,
// which wine makes the program's console, and returns what it showed there.
std::string run_on_console(const std::vector<std::string>& argv) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    const winsize wide{50, 250, 0, 0}; // no line of the test is wrapped
    EXPECT_EQ(ioctl(master, TIOCSWINSZ, &wide), 0);
    const char* name = ptsname(master);
    const int terminal = name != nullptr ? open(name, O_RDWR | O_NOCTTY) : -1;
    EXPECT_GE(terminal, 0);
    setenv("WINEDEBUG", "-all", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    const program_result got =
        run_program(WINE_PATH, argv, {.target = stdout_target::given, .stdout_fd = terminal});
    close(terminal);
    EXPECT_EQ(got.err, "");
    std::string output;
    std::array<char, 4096> chunk{};
    pollfd readable{master, POLLIN, 0};
    while (poll(&readable, 1, 2000) > 0) {
        const ssize_t n = read(master, chunk.data(), chunk.size());
        if (n <= 0) {
            break; // EIO: the terminal side is closed and all is read
        }
        output.append(chunk.data(), static_cast<std::size_t>(n));
    }
    close(master);
    return shown_text(output);
}

// Does a console show what was typed, whatever its code page? The tool
// writes it UTF-16 there; the bytes of UTF-8 would show in the console's
// code page, "ü" as "Ã¼".
TEST_F(WindowsCommand, ConsoleShowsTheTextAsTyped) {
    char directory[] = "/tmp/utf8hex-console-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string program = std::string(directory) + "/ütf8hëx€.exe";
    ASSERT_EQ(std::system(("cp '" + windows_program() + "' '" + program + "'").c_str()), 0);
    EXPECT_EQ(run_on_console({"wine", program}), usage_for(wine_path(program)));
    EXPECT_EQ(run_on_console({"wine", program, "-c", "41", "E9", "20AC"}), "41 C3 A9 E2 82 AC\n");
    EXPECT_EQ(run_on_console({"wine", program, "-e", "E2", "82", "AC", "41"}), "20AC 0041\n");
    std::remove(program.c_str());
    rmdir(directory);
}

} // namespace
} // namespace utf8hex::testing
