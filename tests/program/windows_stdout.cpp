// windows_stdout: a Windows program for the wine tests, which runs a
// command line with a standard output that only a Windows program can
// give it, and exits with its status:
//   closed              a pipe of Windows' own whose reading end is closed
//                       before the program starts;
//   closed-while-full   the same pipe, its reading end closed while the
//                       program waits to write into it, full;
//   console-input       the console's input, a console handle that takes
//                       no output.
// Built with mingw-w64 beside the wine tests: windows_stdout MODE COMMAND_LINE.

#include <windows.h>

namespace {

SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

// Waits until the pipe holds its buffer's worth, as the writer then waits;
// false after ten seconds.
bool wait_until_full(HANDLE read_end, DWORD size) {
    for (int i = 0; i < 1000; ++i) {
        DWORD held = 0;
        if (PeekNamedPipe(read_end, nullptr, 0, nullptr, &held, nullptr) == 0) {
            return false;
        }
        if (held >= size) {
            return true;
        }
        Sleep(10);
    }
    return false;
}

// Runs `command_line` with `out` as its standard output and returns its exit
// status once it has ended; where `close_when_full`, the pipe's `read_end`
// is closed once the program waits on it.
int run_with(wchar_t* command_line, HANDLE out, HANDLE read_end, bool close_when_full, DWORD size) {
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = out;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, command_line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                       &process) == 0) {
        return 125;
    }
    CloseHandle(out);
    if (close_when_full) {
        if (!wait_until_full(read_end, size)) {
            TerminateProcess(process.hProcess, 125);
        }
        CloseHandle(read_end);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 125;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 3) {
        return 125;
    }
    if (lstrcmpW(argv[1], L"console-input") == 0) {
        HANDLE input =
            CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        &inherited, OPEN_EXISTING, 0, nullptr);
        return input == INVALID_HANDLE_VALUE ? 125 : run_with(argv[2], input, nullptr, false, 0);
    }
    const bool while_full = lstrcmpW(argv[1], L"closed-while-full") == 0;
    if (!while_full && lstrcmpW(argv[1], L"closed") != 0) {
        return 125;
    }
    constexpr DWORD size = 4096;
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (CreatePipe(&read_end, &write_end, &inherited, size) == 0 ||
        SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0) == 0) {
        return 125;
    }
    if (!while_full) {
        CloseHandle(read_end);
    }
    return run_with(argv[2], write_end, read_end, while_full, size);
}
