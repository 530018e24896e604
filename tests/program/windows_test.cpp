// The table of command lines against the Windows program, run under wine:
// the same table as the program tests, with the Windows forms of two
// things. Standard output is in text mode there, so every "\n" arrives as
// "\r\n", and the usage text shows the name the C runtime hands the
// program, which under wine is the Windows path of the .exe.
//
// Run with UTF8HEX_WINDOWS_PROGRAM naming utf8hex.exe; without it every
// test is skipped.

#include "harness/command_table.hpp"
#include "harness/iconv_oracle.hpp"
#include "harness/system/platform_differences.hpp"
#include "harness/system/pseudo_terminal.hpp"
#include "harness/system/run_program.hpp"
#include "harness/system/temporary_directory.hpp"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace utf8hex::harness {
namespace {

std::string windows_program() {
    const char* path = std::getenv("UTF8HEX_WINDOWS_PROGRAM");
    return path != nullptr ? path : "";
}

// The absolute path of the file at `path`, with no link in it, as realpath
// gives it; empty where there is no such file.
std::string real_path(const std::string& path) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    return error ? "" : real.string();
}

// The folder of wine's drive C:, drive_c in the prefix (WINEPREFIX, else
// ~/.wine), with the slash after it; empty where there is none.
std::string drive_c() {
    const char* prefix = std::getenv("WINEPREFIX");
    const char* home = std::getenv("HOME");
    const std::string folder = prefix != nullptr ? std::string(prefix) + "/drive_c"
                               : home != nullptr ? std::string(home) + "/.wine/drive_c"
                                                 : "";
    const std::string real = real_path(folder);
    return real.empty() ? "" : real + "/";
}

// How wine names a file of the Unix file system: one of drive_c is on drive
// C:, as an installer puts it, and any other on drive Z:, whose root is /.
std::string wine_path(const std::string& unix_path) {
    static const std::string c_folder = drive_c();
    std::string path = !c_folder.empty() && unix_path.starts_with(c_folder)
                           ? "C:\\" + unix_path.substr(c_folder.size())
                           : "Z:" + unix_path;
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

// Runs a Windows program under wine: `argv` begins with "wine" and the
// program's path.
program_result run_wine(const std::vector<std::string>& argv, const run_options& options = {}) {
    static const bool quiet_and_utf8 = [] {
        // wine reads the Unix arguments in the locale's character set and
        // hands the program their UTF-16 form, as Windows holds a command line.
        return setenv("WINEDEBUG", "-all", 1) == 0 && setenv("LC_ALL", "C.UTF-8", 1) == 0;
    }();
    EXPECT_TRUE(quiet_and_utf8);
    return run_program(WINE_PATH, argv, options);
}

// Runs the Windows program under wine with `args` after its name.
program_result run_windows(const std::vector<std::string>& args, const run_options& options = {}) {
    std::vector<std::string> argv{"wine", windows_program()};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_wine(argv, options);
}

// The Windows program copied once under a name that is not ASCII, "ü" and
// "€" in it, in a directory of the test's own that goes when the tests end;
// empty where the copy could not be made.
const std::string& program_with_utf8_name() {
    static const temporary_directory directory;
    static const std::string program = [] {
        const std::string copy = directory.path() + "/ütf8hëx€.exe";
        std::error_code error;
        return !directory.path().empty() &&
                       std::filesystem::copy_file(windows_program(), copy, error)
                   ? copy
                   : std::string();
    }();
    return program;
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
        const std::string absolute = real_path(windows_program());
        ASSERT_FALSE(absolute.empty()) << windows_program();
        expected = usage_for(wine_path(absolute));
    }
    const program_result got = run_windows(c.args);
    EXPECT_EQ(got.out, crlf(expected));
    EXPECT_EQ(got.err, crlf(c.err));
    EXPECT_EQ(got.exit_status, c.status);
}

INSTANTIATE_TEST_SUITE_P(CommandTable, WindowsCommand, ::testing::ValuesIn(command_table),
                         named_case());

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
    const std::string& program = program_with_utf8_name();
    ASSERT_FALSE(program.empty()) << "could not copy " << windows_program();
    const program_result got = run_wine({"wine", program});
    EXPECT_EQ(got.out, crlf(usage_for(wine_path(program))));
    EXPECT_EQ(got.exit_status, 1);
}

// A standard output that cannot take the program's output, made afresh
// for each run: a descriptor of the test's own, or -1 where the harness
// makes it (`target`).
struct failing_output {
    const char* name;
    run_options options;
    int (*make)(const std::string& folder) = nullptr;
    std::vector<std::string> args{"-c", "41"};
};

void PrintTo(const failing_output& c, std::ostream* os) {
    *os << c.name;
}

int file_in(const std::string& folder) {
    return open((folder + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

int unconnected_socket(const std::string& /*folder*/) {
    return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// A memfd sealed against writes, where the system has them.
int sealed_memfd(const std::string& /*folder*/) {
#ifdef MFD_ALLOW_SEALING
    const int fd = memfd_create("sealed", MFD_ALLOW_SEALING | MFD_CLOEXEC);
    if (fd >= 0 && fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE) != 0) {
        close(fd);
        return -1;
    }
    return fd;
#else
    return -1;
#endif
}

std::vector<std::string> many_tokens() {
    std::vector<std::string> args{"-c"};
    args.insert(args.end(), 3000, "41"); // 9,000 bytes, past a file size limit of 1 KiB
    return args;
}

const std::vector<failing_output> failing_outputs{
    {.name = "FullDisk", .options = {.target = stdout_target::dev_full}},
    {.name = "Closed", .options = {.target = stdout_target::closed}},
    {.name = "ReaderGoneSigpipeIgnored",
     .options = {.target = stdout_target::reader_gone, .ignore_sigpipe = true}},
    {.name = "ReaderGone", .options = {.target = stdout_target::reader_gone}},
    {.name = "FileSizeLimitSigxfszIgnored",
     .options = {.target = stdout_target::given, .ignore_sigxfsz = true, .file_size_limit = 1024},
     .make = file_in,
     .args = many_tokens()},
    {.name = "UnconnectedSocket",
     .options = {.target = stdout_target::given, .ignore_sigpipe = true},
     .make = unconnected_socket},
    {.name = "SealedMemfd", .options = {.target = stdout_target::given}, .make = sealed_memfd},
};

class WindowsWriteError : public ::testing::TestWithParam<failing_output> {
protected:
    void SetUp() override {
        if (windows_program().empty()) {
            GTEST_SKIP() << "UTF8HEX_WINDOWS_PROGRAM names no Windows program";
        }
    }
};

// Runs `program` with standard output as `c` makes it.
program_result run_failing(const failing_output& c,
                           const std::function<program_result(const run_options&)>& program) {
    const temporary_directory directory;
    run_options options = c.options;
    if (c.make != nullptr) {
        options.stdout_fd = c.make(directory.path());
        EXPECT_GE(options.stdout_fd, 0) << c.name << ": " << std::strerror(errno);
    }
    program_result got = program(options);
    if (options.stdout_fd >= 0) {
        close(options.stdout_fd);
    }
    return got;
}

// Is output that cannot be written a failure there too, said on standard
// error in the Linux program's words, where the platform differences have
// no row for it?
TEST_P(WindowsWriteError, EndsTheRunAsOnLinux) {
    const failing_output& c = GetParam();
    if (c.options.target == stdout_target::dev_full && !have_dev_full()) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    const program_result got =
        run_failing(c, [&](const run_options& options) { return run_windows(c.args, options); });
    if (const difference* row = runtime_difference("wine")) {
        expect_outcome(got, *row, "\r\n");
        return;
    }
    const program_result linux_run =
        run_failing(c, [&](const run_options& options) { return run_utf8hex(c.args, options); });
    EXPECT_EQ(got.exit_status, 1) << linux_run.err;
    EXPECT_TRUE(linux_run.err.starts_with("utf8hex: write error: ")) << linux_run.err;
    EXPECT_EQ(got.err, crlf(linux_run.err));
}

INSTANTIATE_TEST_SUITE_P(WindowsOutput, WindowsWriteError, ::testing::ValuesIn(failing_outputs),
                         [](const auto& row) { return std::string(row.param.name); });

// Does every row of wine's name one of these tests?
TEST(WindowsDifferences, EachRowNamesATest) {
    expect_rows_name_tests_here(std::to_array<std::string_view>({"wine"}));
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

// What a run on a console gave: the program's result, and the text it
// showed there.
struct console_run {
    program_result got;
    std::string shown;
};

// Runs `argv` under wine with a terminal on standard output, which wine
// makes the program's console.
console_run run_on_console(const std::vector<std::string>& argv) {
    // 250 columns: no line of the test is wrapped
    const pseudo_terminal made = open_pseudo_terminal(O_RDWR, 50, 250);
    if (made.master < 0) {
        ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
        return {};
    }
    // a program that loops on a console that refuses it fails, not hangs
    console_run run{run_wine(argv, {.target = stdout_target::given,
                                    .stdout_fd = made.terminal,
                                    .time_limit_seconds = 20}),
                    ""};
    close(made.terminal);
    std::string output;
    std::array<char, 4096> chunk{};
    pollfd readable{made.master, POLLIN, 0};
    while (poll(&readable, 1, 2000) > 0) {
        const ssize_t n = read(made.master, chunk.data(), chunk.size());
        if (n <= 0) {
            break; // EIO: the terminal side is closed and all is read
        }
        output.append(chunk.data(), static_cast<std::size_t>(n));
    }
    close(made.master);
    run.shown = shown_text(output);
    return run;
}

// Does a console show what was typed, whatever its code page? The tool
// writes it UTF-16 there; the bytes of UTF-8 would show in the console's
// code page, "ü" as "Ã¼".
TEST_F(WindowsCommand, ConsoleShowsTheTextAsTyped) {
    const std::string& program = program_with_utf8_name();
    ASSERT_FALSE(program.empty()) << "could not copy " << windows_program();
    struct console_case {
        std::vector<std::string> args;
        std::string shown;
    };
    const auto cases = std::to_array<console_case>({
        {{}, usage_for(wine_path(program))},
        {{"-c", "41", "E9", "20AC"}, "41 C3 A9 E2 82 AC\n"},
        {{"-e", "E2", "82", "AC", "41"}, "20AC 0041\n"},
    });
    for (const auto& c : cases) {
        std::vector<std::string> argv{"wine", program};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const console_run run = run_on_console(argv);
        EXPECT_EQ(run.shown, c.shown);
        EXPECT_EQ(run.got.err, "");
    }
}

// The helper that gives the Windows program a standard output that only a
// Windows program can make (windows_stdout.cpp), or empty where it was not
// built.
std::string windows_stdout_helper() {
#ifdef WINDOWS_STDOUT_PATH
    return WINDOWS_STDOUT_PATH;
#else
    return "";
#endif
}

// The Windows program's command line as Windows holds it, with `tokens`
// copies of "41" after -c.
std::string windows_command_line(std::size_t tokens) {
    const std::string program = wine_path(real_path(windows_program()));
    std::string line(1, '"');
    line.append(program).append("\" -c");
    for (std::size_t i = 0; i < tokens; ++i) {
        line.append(" 41");
    }
    return line;
}

// Is a write that Windows itself refuses a failure said in the Linux
// program's words? A pipe of Windows' own whose reader has gone, before the
// program writes ("the pipe is being closed") or while it waits on the
// full pipe ("the pipe has been ended"), is a broken pipe, as a pipe of
// the Unix side is ("no process is on the other end"). A console that
// refuses the text is an input/output error.
TEST_F(WindowsCommand, WritesThatWindowsRefusesFailInTheSameWords) {
    if (windows_stdout_helper().empty()) {
        GTEST_SKIP() << "no x86_64-w64-mingw32-g++ was found to build windows_stdout.exe";
    }
    const std::string line = windows_command_line(10000); // 30,000 bytes, far past the pipe's
    for (const char* mode : {"closed", "closed-while-full"}) {
        const program_result got = run_wine({"wine", windows_stdout_helper(), mode, line});
        EXPECT_EQ(got.exit_status, 1) << mode;
        EXPECT_EQ(got.err, "utf8hex: write error: Broken pipe\r\n") << mode;
    }
    const console_run run =
        run_on_console({"wine", windows_stdout_helper(), "console-input", line});
    EXPECT_EQ(run.got.exit_status, 1);
    EXPECT_EQ(run.got.err, "utf8hex: write error: Input/output error\r\n");
}

} // namespace
} // namespace utf8hex::harness
