// Runs a fuzz target once over each file named on the command line, or each
// file in a directory named there, for builds without libFuzzer, so that
// the targets and their seed corpus are exercised by every build. Written
// with the C library's directories, which every system the tests run on
// has: the WASI build's C++ library has no std::filesystem.

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool replay(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    for (char c = 0; file.get(c);) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    // Only the end of the file stops the reading without an error.
    if (!file.eof() || file.bad()) {
        std::cerr << "cannot read " << path << "\n";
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
        const std::string name = static_cast<const char*>(entry->d_name);
        if (name != "." && name != "..") {
            files.push_back(path + "/");
            files.back() += name;
        }
    }
    if (errno != 0) {
        std::cerr << "cannot read the folder " << path << ": " << std::strerror(errno) << "\n";
        files.clear();
    }
    closedir(directory);
    return files;
}

} // namespace

int main(int argc, char* argv[]) {
    int replayed = 0;
    for (const char* named : std::span<char*>(argv, static_cast<std::size_t>(argc)).subspan(1)) {
        for (const std::string& file : files_at(named)) {
            if (!replay(file)) {
                return 1;
            }
            ++replayed;
        }
    }
    std::cout << "replayed " << replayed << " inputs\n";
    return replayed > 0 ? 0 : 1;
}
