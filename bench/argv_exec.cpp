// argv_exec FILE PROGRAM [ARG...]: runs PROGRAM with ARG... and then every
// line of FILE as one more argument, each line an argument of its own.
//
// Benchmarks need command lines far longer than one argument may be (a
// hyperfine command is one argument, at most 128 KiB), so they start both
// programs they compare through this, at the same small cost for each.
// System calls and header-only C++ alone, so that it builds with any
// toolchain here: the release build links no C++ runtime.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// `count` zeroed objects of type T straight from the system, or none where
// there is no room. Nothing gives them back: the exec that follows replaces
// the whole process.
template <class T>
std::span<T> allocate(std::size_t count) {
    void* const memory = mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        return {};
    }
    return {static_cast<T*>(memory), count};
}

// The whole file, with one more byte to end its last line; none on failure.
std::span<char> read_file(const char* path) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): open is variadic in C, for its mode
    const int fd = open(path, O_RDONLY);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) {
        return {};
    }
    std::span<char> text = allocate<char>(static_cast<std::size_t>(status.st_size) + 1);
    for (std::size_t got = 0; got + 1 < text.size();) {
        const ssize_t n = read(fd, &text[got], text.size() - 1 - got);
        if (n <= 0) {
            text = {};
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::span<char*> given(argv, static_cast<std::size_t>(argc));
    if (given.size() < 3) {
        (void)std::fputs("usage: argv_exec FILE PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    const std::span<char> text = read_file(given[1]);
    if (text.empty()) {
        std::perror(given[1]);
        return 2;
    }
    text.back() = '\n';

    // At most one argument a byte, the fixed ones, and the closing null.
    const std::span<char*> args = allocate<char*>(text.size() - 1 + given.size());
    if (args.empty()) {
        std::perror("mmap");
        return 2;
    }
    std::size_t count = 0;
    for (char* const arg : given.subspan(2)) {
        args[count++] = arg;
    }
    for (auto line = text.begin(); line < text.end() - 1;) {
        const auto end = std::find(line, text.end(), '\n');
        *end = '\0';
        args[count++] = &*line;
        line = end + 1;
    }
    args[count] = nullptr;
    execv(given[2], args.data());
    std::perror(given[2]);
    return 127;
}
