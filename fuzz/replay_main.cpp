// Runs a fuzz target once over each file named on the command line, or each
// file in a directory named there, for builds without libFuzzer, so that
// the targets and their seed corpus are exercised by every build. Written
// with the C library's files and directories, which every system the tests
// run on has: the WASI build's C++ library has no std::filesystem.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool replay(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> bytes;
    for (int c = 0; (c = std::fgetc(file)) != EOF;) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    const bool read_all = std::ferror(file) == 0;
    std::fclose(file);
    if (!read_all) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return true;
}

// The files in the directory `path`, or `path` itself where it is none.
std::vector<std::string> files_at(const std::string& path) {
    DIR* directory = opendir(path.c_str());
    if (directory == nullptr) {
        return {path};
    }
    std::vector<std::string> files;
    const dirent* entry = nullptr;
    // readdir says that it failed, rather than ended, by errno alone.
    while ((errno = 0, entry = readdir(directory)) != nullptr) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            files.push_back(path + "/" + name);
        }
    }
    if (errno != 0) {
        std::fprintf(stderr, "cannot read the folder %s: %s\n", path.c_str(), std::strerror(errno));
        files.clear();
    }
    closedir(directory);
    return files;
}

} // namespace

int main(int argc, char* argv[]) {
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const std::string& file : files_at(argv[i])) {
            if (!replay(file)) {
                return 1;
            }
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return replayed > 0 ? 0 : 1;
}
