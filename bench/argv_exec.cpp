// argv_exec FILE PROGRAM [ARG...]: runs PROGRAM with ARG... and then every
// line of FILE as one more argument, each line an argument of its own.
//
// Benchmarks need command lines far longer than one argument may be (a
// hyperfine command is one argument, at most 128 KiB), so they start both
// programs they compare through this, at the same small cost for each.
// Plain C library calls only, so that it builds with any toolchain here.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The whole file, with one more byte to end its last line; null on failure.
char* read_file(const char* path, std::size_t& size) {
    const int fd = open(path, O_RDONLY);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) {
        return nullptr;
    }
    size = static_cast<std::size_t>(status.st_size);
    auto* text = static_cast<char*>(std::malloc(size + 1));
    for (std::size_t got = 0; text != nullptr && got < size;) {
        const ssize_t n = read(fd, text + got, size - got);
        if (n <= 0) {
            return nullptr;
        }
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: argv_exec FILE PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    std::size_t size = 0;
    char* const text = read_file(argv[1], size);
    if (text == nullptr) {
        std::perror(argv[1]);
        return 2;
    }
    text[size] = '\n';

    // At most one argument a byte, the fixed ones, and the closing null.
    auto** args =
        static_cast<char**>(std::calloc(size + static_cast<std::size_t>(argc), sizeof(char*)));
    if (args == nullptr) {
        std::perror("calloc");
        return 2;
    }
    std::size_t count = 0;
    for (int i = 2; i < argc; ++i) {
        args[count++] = argv[i];
    }
    for (char* line = text; line < text + size;) {
        char* const end = static_cast<char*>(
            std::memchr(line, '\n', static_cast<std::size_t>(text + size + 1 - line)));
        *end = '\0';
        args[count++] = line;
        line = end + 1;
    }
    args[count] = nullptr;
    execv(argv[2], args);
    std::perror(argv[2]);
    return 127;
}
