// argv_exec FILE PROGRAM [ARG...]: runs PROGRAM with ARG... and then every
// line of FILE as one more argument, each line an argument of its own.
//
// Benchmarks need command lines far longer than one argument may be (a
// hyperfine command is one argument, at most 128 KiB), so they start both
// programs they compare through this, at the same small cost for each.

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: argv_exec FILE PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = mmap(nullptr, size + 1, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
        std::perror("mmap");
        return 2;
    }
    char* text = static_cast<char*>(mapped);

    std::vector<char*> args(argv + 2, argv + argc);
    for (char* line = text; line < text + size;) {
        char* end = static_cast<char*>(
            std::memchr(line, '\n', static_cast<std::size_t>(text + size - line)));
        if (end == nullptr) {
            end = text + size;
        }
        *end = '\0';
        args.push_back(line);
        line = end + 1;
    }
    args.push_back(nullptr);
    execv(argv[2], args.data());
    std::perror(argv[2]);
    return 127;
}
